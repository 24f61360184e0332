#pragma once

// GLSL bodies shared by desktop GL 3.3 core and GL ES 3.0 (ShaderProgram adds the version line).

namespace gw::shaders {

inline constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec3 vColor;
uniform vec4 uColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uGlossiness;
uniform float uMetallic;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 base = uColor.rgb * vColor;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float ndl = max(dot(n, uLightDirection), 0.0);
    vec3 diffuse = uAmbient + uLightColor * ndl;
    vec3 halfway = normalize(uLightDirection + toEye);
    float shininess = mix(4.0, 96.0, uGlossiness);
    vec3 specular = uLightColor * pow(max(dot(n, halfway), 0.0), shininess) * uGlossiness * step(0.001, ndl);
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - vWorld;
        float dist = length(d);
        float fade = clamp(1.0 - dist / max(uPointPosition[i].w, 0.001), 0.0, 1.0);
        diffuse += uPointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * fade * fade;
    }
    vec3 tint = mix(vec3(0.04), base, uMetallic);
    vec3 color = base * diffuse * (1.0 - 0.5 * uMetallic) + specular * tint * 2.0;
    float fogAmount = uFogDensity * length(uCameraPosition - vWorld);
    color = mix(uFogColor, color, exp(-fogAmount * fogAmount));
    fragColor = vec4(color, uColor.a);
}
)";

inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vDirection = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform float uRotation;
uniform float uExposure;
uniform vec3 uSunDirection;
out vec4 fragColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), f.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), f.x), f.y);
}
void main() {
    vec3 d = normalize(vDirection);
    float c = cos(uRotation);
    float s = sin(uRotation);
    d = vec3(c * d.x - s * d.z, d.y, s * d.x + c * d.z);
    float up = d.y;
    vec3 sky = mix(uHorizon, uZenith, pow(clamp(up, 0.0, 1.0), 0.6));
    if (up > 0.02) {
        vec2 uv = d.xz / up * 0.6;
        float n = noise(uv * 1.5) * 0.6 + noise(uv * 3.7) * 0.3 + noise(uv * 9.0) * 0.1;
        float cloud = smoothstep(0.55, 0.8, n) * smoothstep(0.02, 0.25, up);
        sky = mix(sky, vec3(1.0), cloud * 0.8);
    }
    float sun = max(dot(d, uSunDirection), 0.0);
    sky += vec3(1.0, 0.9, 0.7) * (pow(sun, 600.0) * 4.0 + pow(sun, 8.0) * 0.25);
    vec3 ground = mix(uHorizon * 0.9, uGround, clamp(-up * 4.0, 0.0, 1.0));
    fragColor = vec4((up >= 0.0 ? sky : ground) * uExposure, 1.0);
}
)";

inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
}
)";

}  // namespace gw::shaders
