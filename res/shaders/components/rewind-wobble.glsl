// Sways each line sideways and lets the red channel trail behind, as a stretched tape does.
#pragma parameter wiggle "Line wiggle" 0.006 0.0 0.05 0.001
#pragma parameter smear "Colour smear" 0.8 0.0 3.0 0.1

varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float wiggle;
uniform float smear;

void main()
{
    // The sway stands still unless the picture runs forwards through this pass.
    float time = float(FrameDirection) > 0.5 ? float(FrameCount) : 0.0;
    float line = floor(vTexCoord.y * TextureSize.y);
    float sway = sin(line * 0.31 + time * 0.23) + 0.5 * sin(line * 0.047 - time * 0.11);
    vec2 uv = vec2(vTexCoord.x + wiggle * sway * (InputSize.x / TextureSize.x), vTexCoord.y);
    vec2 step = vec2(smear / TextureSize.x, 0.0);
    vec3 here = texture2D(uTexture, uv).rgb;
    float trailing = texture2D(uTexture, uv - step).r;
    gl_FragColor = vec4(mix(here.r, trailing, 0.6), here.g, here.b, 1.0);
}
