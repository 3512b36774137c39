// Back from linear light to the display's gamma, with a soft shoulder so bright areas do not clip hard.
#pragma parameter outputGamma "Display gamma" 2.2 1.0 3.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float outputGamma;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    colour = colour / (1.0 + 0.15 * colour);
    gl_FragColor = vec4(pow(clamp(colour * 1.15, 0.0, 1.0), vec3(1.0 / outputGamma)), 1.0);
}
