// Grain over the whole picture and a bright band of static rolling up the screen.
#pragma parameter noiseAmount "Tape grain" 0.12 0.0 0.5 0.01
#pragma parameter lineNoise "Static band strength" 0.4 0.0 1.0 0.05
#pragma parameter tapeSpeed "Tape speed" 1.5 0.0 4.0 0.1

varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform float noiseAmount;
uniform float lineNoise;
uniform float tapeSpeed;

float grain(vec2 cell)
{
    return fract(sin(dot(cell, vec2(17.31, 91.17))) * 24634.6345);
}

void main()
{
    float time = mod(float(FrameCount), 4096.0) * tapeSpeed;
    vec2 cell = floor(vTexCoord * OutputSize);
    vec3 colour = texture2D(uTexture, vTexCoord).rgb;
    float speck = grain(cell + vec2(time * 3.0, time * 1.7)) - 0.5;
    float band = fract(vTexCoord.y - time * 0.006);
    float inBand = smoothstep(0.0, 0.03, band) * (1.0 - smoothstep(0.03, 0.07, band));
    colour += speck * noiseAmount + inBand * lineNoise * grain(vec2(cell.y, time));
    float grey = dot(colour, vec3(0.299, 0.587, 0.114));
    colour = mix(colour, vec3(grey) * vec3(0.95, 1.0, 1.08), 0.3);
    gl_FragColor = vec4(clamp(colour, 0.0, 1.0), 1.0);
}
