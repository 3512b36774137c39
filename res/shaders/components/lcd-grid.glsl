// Darkens the gaps between the cells of a liquid-crystal panel, one cell per game pixel.
#pragma parameter gridStrength "Cell gap darkness" 0.35 0.0 1.0 0.05
#pragma parameter gridWidth "Cell gap width" 0.18 0.0 0.5 0.02
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float gridStrength;
uniform float gridWidth;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    vec2 cell = fract(vTexCoord * TextureSize);
    vec2 edge = step(vec2(1.0 - gridWidth), cell);
    float gap = max(edge.x, edge.y);
    gl_FragColor = vec4(colour * (1.0 - gap * gridStrength), 1.0);
}
