// Maps brightness onto four shades of a pea-green reflective screen.
#pragma parameter paletteMix "Palette strength" 1.0 0.0 1.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float paletteMix;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    float level = floor(dot(colour, vec3(0.3, 0.55, 0.15)) * 3.999) / 3.0;
    vec3 dark = vec3(0.11, 0.20, 0.09);
    vec3 light = vec3(0.63, 0.72, 0.26);
    gl_FragColor = vec4(mix(colour, mix(dark, light, level), paletteMix), 1.0);
}
