// Lets the last frame linger and shifts the colour a little to the right, like a worn tape.
#pragma parameter ghostAmount "Frame persistence" 0.35 0.0 0.9 0.05
#pragma parameter chromaShift "Colour shift" 1.5 0.0 5.0 0.25
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform sampler2D PreviousFrame;
uniform float ghostAmount;
uniform float chromaShift;

void main()
{
    vec2 shift = vec2(chromaShift / TextureSize.x, 0.0);
    vec3 now = vec3(texture2D(uTexture, vTexCoord - shift).r, texture2D(uTexture, vTexCoord).g,
                    texture2D(uTexture, vTexCoord - shift).b);
    vec3 before = texture2D(PreviousFrame, vTexCoord * TextureSize / InputSize).rgb;
    gl_FragColor = vec4(mix(now, max(now, before), ghostAmount), 1.0);
}
