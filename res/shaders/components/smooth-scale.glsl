// Rounds off the pixel steps: blends the four nearest texels with weights on a smooth curve instead of a hard edge.
#pragma parameter edgeSoftness "Edge softness" 0.5 0.0 1.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float edgeSoftness;

void main()
{
    vec2 position = vTexCoord * TextureSize - 0.5;
    vec2 base = floor(position);
    vec2 frac = position - base;
    vec2 weight = mix(step(0.5, frac), frac * frac * (3.0 - 2.0 * frac), edgeSoftness);
    vec2 texel = 1.0 / TextureSize;
    vec2 origin = (base + 0.5) * texel;
    vec3 top = mix(texture2D(uTexture, origin).rgb, texture2D(uTexture, origin + vec2(texel.x, 0.0)).rgb, weight.x);
    vec3 bottom = mix(texture2D(uTexture, origin + vec2(0.0, texel.y)).rgb, texture2D(uTexture, origin + texel).rgb,
                      weight.x);
    gl_FragColor = vec4(mix(top, bottom, weight.y), 1.0);
}
