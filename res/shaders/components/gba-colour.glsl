// Pulls colours towards the washed-out, slightly blue look of an unlit handheld panel.
#pragma parameter panelGamma "Panel darkening" 1.4 1.0 3.0 0.05
#pragma parameter colourBleed "Channel crosstalk" 0.12 0.0 0.5 0.01
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float panelGamma;
uniform float colourBleed;

void main()
{
    vec3 colour = pow(texture2D(uTexture, vTexCoord).rgb, vec3(panelGamma));
    vec3 mixed = colour * (1.0 - 2.0 * colourBleed) + colourBleed * (colour.gbr + colour.brg);
    gl_FragColor = vec4(mixed * vec3(0.92, 0.96, 1.0) + vec3(0.03), 1.0);
}
