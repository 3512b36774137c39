// Keeps only the light above a threshold: what blooms past the phosphor dots.
#pragma parameter bloomThreshold "Bloom threshold" 0.45 0.0 1.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float bloomThreshold;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    float peak = max(max(colour.r, colour.g), colour.b);
    gl_FragColor = vec4(colour * smoothstep(bloomThreshold, 1.0, peak), 1.0);
}
