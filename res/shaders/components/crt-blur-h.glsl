// One direction of a separable Gaussian spread (sideways); the other direction is its own pass.
#pragma parameter glowWidth "Glow width" 1.6 0.2 4.0 0.1
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float glowWidth;

void main()
{
    vec2 step = vec2(1.0 / TextureSize.x, 0.0);
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int i = -5; i <= 5; ++i) {
        float weight = exp(-float(i * i) / (2.0 * glowWidth * glowWidth));
        sum += texture2D(uTexture, vTexCoord + step * float(i)).rgb * weight;
        total += weight;
    }
    gl_FragColor = vec4(sum / total, 1.0);
}
