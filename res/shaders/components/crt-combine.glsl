// Sharp picture plus a soft halo around it plus the wide bloom of the brightest parts.
#pragma parameter haloStrength "Halo strength" 0.18 0.0 1.0 0.02
#pragma parameter bloomStrength "Bloom strength" 0.35 0.0 2.0 0.05
varying vec2 vTexCoord;
uniform sampler2D uTexture;
uniform vec2 TextureSize;
uniform vec2 InputSize;
uniform vec2 OutputSize;
uniform int FrameCount;
uniform int FrameDirection;
uniform sampler2D LinearTexture;
uniform sampler2D GlowTexture;
uniform float haloStrength;
uniform float bloomStrength;

void main()
{
    vec3 sharp = texture2D(LinearTexture, vTexCoord).rgb;
    vec3 halo = texture2D(GlowTexture, vTexCoord).rgb;
    vec3 bloom = texture2D(uTexture, vTexCoord).rgb;
    gl_FragColor = vec4(sharp + haloStrength * max(halo - sharp, 0.0) + bloomStrength * bloom, 1.0);
}
