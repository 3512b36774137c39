// Turns the game's colours into linear light so the later passes can add glow physically.
#pragma parameter crtGamma "Tube gamma" 2.4 1.0 3.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float crtGamma;

void main()
{
    gl_FragColor = vec4(pow(texture2D(uTexture, vTexCoord).rgb, vec3(crtGamma)), 1.0);
}
