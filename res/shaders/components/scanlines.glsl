// Dark lines between the rows of the game picture, thinner on bright rows as a beam spreads when driven hard.
#pragma parameter scanlineDepth "Scanline depth" 0.45 0.0 1.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float scanlineDepth;

void main()
{
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    float row = fract(vTexCoord.y * TextureSize.y);
    float beam = max(max(colour.r, colour.g), colour.b);
    float width = mix(0.25, 0.5, beam);
    float shade = smoothstep(0.5 - width, 0.5, row) * (1.0 - smoothstep(0.5, 0.5 + width, row));
    gl_FragColor = vec4(colour * mix(1.0 - scanlineDepth, 1.0, shade), 1.0);
}
