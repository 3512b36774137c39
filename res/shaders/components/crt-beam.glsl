// Draws each game row as a beam with a Gaussian profile whose width grows with its brightness.
#pragma parameter beamMin "Beam width, dark" 0.28 0.1 0.6 0.02
#pragma parameter beamMax "Beam width, bright" 0.55 0.2 1.0 0.02
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform vec2 OriginalSize;
uniform float beamMin;
uniform float beamMax;

void main()
{
    float rows = OriginalSize.y;
    float position = vTexCoord.y * rows - 0.5;
    float centre = floor(position) + 0.5;
    vec3 light = vec3(0.0);
    for (int k = 0; k <= 1; ++k) {
        float rowCentre = centre + float(k);
        vec3 colour = texture2D(uTexture, vec2(vTexCoord.x, rowCentre / rows)).rgb;
        vec3 width = mix(vec3(beamMin), vec3(beamMax), sqrt(clamp(colour, 0.0, 1.0)));
        vec3 distance = vec3(abs(position + 0.5 - rowCentre));
        light += colour * exp(-0.5 * distance * distance / (width * width)) / (width * 1.25);
    }
    gl_FragColor = vec4(light, 1.0);
}
