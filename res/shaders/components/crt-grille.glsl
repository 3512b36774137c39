// Vertical stripes of red, green and blue phosphor across the output pixels.
#pragma parameter grilleStrength "Grille strength" 0.3 0.0 1.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float grilleStrength;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    float stripe = mod(floor(vTexCoord.x * OutputSize.x), 3.0);
    vec3 mask = vec3(stripe == 0.0 ? 1.0 : 0.0, stripe == 1.0 ? 1.0 : 0.0, stripe == 2.0 ? 1.0 : 0.0);
    vec3 weight = mix(vec3(1.0), mask * 1.6 + 0.2, grilleStrength);
    gl_FragColor = vec4(colour * weight, 1.0);
}
