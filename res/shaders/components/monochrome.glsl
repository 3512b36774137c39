// A black-and-white set: brightness only, with a faint blue cast and a breathing picture level.
#pragma parameter contrast "Contrast" 1.15 0.5 2.0 0.05
#pragma parameter flicker "Brightness flicker" 0.03 0.0 0.2 0.01
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float contrast;
uniform float flicker;

void main()
{
    float luma = dot(texture2D(uTexture, vTexCoord).rgb, vec3(0.299, 0.587, 0.114));
    float level = 1.0 + flicker * sin(float(FrameCount) * 0.9);
    luma = clamp((luma - 0.5) * contrast + 0.5, 0.0, 1.0) * level;
    gl_FragColor = vec4(vec3(luma) * vec3(0.94, 0.97, 1.0), 1.0);
}
