// Smears colour sideways far more than brightness, as a composite signal carries it in less bandwidth.
#pragma parameter chromaSpread "Colour spread" 2.5 0.0 6.0 0.25
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float chromaSpread;

vec3 toYiq(vec3 c)
{
    return vec3(dot(c, vec3(0.299, 0.587, 0.114)), dot(c, vec3(0.596, -0.274, -0.322)),
                dot(c, vec3(0.211, -0.523, 0.312)));
}

vec3 fromYiq(vec3 y)
{
    return vec3(y.x + 0.956 * y.y + 0.621 * y.z, y.x - 0.272 * y.y - 0.647 * y.z, y.x - 1.106 * y.y + 1.703 * y.z);
}

void main()
{
    vec2 texel = vec2(1.0 / TextureSize.x, 0.0);
    vec3 centre = toYiq(texture2D(uTexture, vTexCoord).rgb);
    vec2 chroma = vec2(0.0);
    float total = 0.0;
    for (int i = -4; i <= 4; ++i) {
        float weight = exp(-float(i * i) / (2.0 * chromaSpread * chromaSpread + 0.001));
        chroma += toYiq(texture2D(uTexture, vTexCoord + texel * float(i)).rgb).yz * weight;
        total += weight;
    }
    gl_FragColor = vec4(clamp(fromYiq(vec3(centre.x, chroma / total)), 0.0, 1.0), 1.0);
}
