// Plain copy of the game picture; the program falls back to it when a preset cannot be used.
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform int FrameCount;
uniform int FrameDirection;

void main()
{
    gl_FragColor = vec4(texture2D(uTexture, vTexCoord).rgb, 1.0);
}
