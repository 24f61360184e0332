#pragma once

// GLSL bodies shared by desktop GL 3.3 core and GL ES 3.0 (ShaderProgram adds the version line).
// The lit programs are the lighting block followed by a surface's own main().

namespace gw::shaders {

/// Sun with an optional shadow map, sky/ground hemisphere ambient, four point lights, and fog that
/// fades into the sky's horizon colour.
inline constexpr const char* kLighting = R"(
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform mat4 uShadowMatrix;
uniform vec2 uShadowTexel;  // a shadow-map texel: metres, and in map coordinates
uniform highp sampler2DShadow uShadowMap;

// Programs are built in variants (llvmpipe runs both sides of every branch, so what a frame does
// not need is compiled out): SHADOW 0 none, 1 one filtered tap, 2 four; POINTS 0 or 1.
float SunShadow(vec3 world, vec3 n) {
#if SHADOW > 0
    // Pushed out along the normal by a texel or so: no acne on slopes facing the sun.
    float ndl = clamp(dot(n, uLightDirection), 0.0, 1.0);
    vec3 offset = n * uShadowTexel.x * (1.5 + 2.0 * (1.0 - ndl));
    vec4 p = uShadowMatrix * vec4(world + offset, 1.0);
    vec3 q = p.xyz / p.w;
    // Outside the map: lit (q is clamped so the taps stay valid).
    float inside = step(0.0, q.x) * step(q.x, 1.0) * step(0.0, q.y) * step(q.y, 1.0) * step(q.z, 1.0);
#if SHADOW == 1
    float s = texture(uShadowMap, q);
#else
    float d = uShadowTexel.y * 0.7;
    float s = (texture(uShadowMap, q + vec3(d, d, 0.0)) + texture(uShadowMap, q + vec3(-d, d, 0.0)) +
               texture(uShadowMap, q + vec3(d, -d, 0.0)) + texture(uShadowMap, q + vec3(-d, -d, 0.0))) * 0.25;
#endif
    return mix(1.0, s, inside);
#else
    return 1.0;
#endif
}

vec3 PointLights(vec3 n, vec3 world) {
    vec3 sum = vec3(0.0);
#if POINTS
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - world;
        float dist = length(d);
        float fade = clamp(1.0 - dist / max(uPointPosition[i].w, 0.001), 0.0, 1.0);
        sum += uPointColor[i] * max(dot(n, d / max(dist, 0.0001)), 0.0) * fade * fade;
    }
#endif
    return sum;
}

// The sky and ground ambient with the sun (ndl, already shadowed) and the lamps.
vec3 Diffuse(vec3 n, vec3 world, float ndl) {
    return mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) + uLightColor * ndl + PointLights(n, world);
}

// The sun's highlight, before the surface's tint.
vec3 Highlight(vec3 n, vec3 world, float glossiness, float ndl) {
    vec3 halfway = normalize(uLightDirection + normalize(uCameraPosition - world));
    float shininess = mix(4.0, 96.0, glossiness);
    return uLightColor * pow(max(dot(n, halfway), 0.0), shininess) * glossiness * step(0.001, ndl);
}

vec3 Shade(vec3 base, vec3 n, vec3 world, float glossiness, float metallic, float shadow) {
    float ndl = max(dot(n, uLightDirection), 0.0) * shadow;
    vec3 tint = mix(vec3(0.04), base, metallic);
    return base * Diffuse(n, world, ndl) * (1.0 - 0.5 * metallic) + Highlight(n, world, glossiness, ndl) * tint * 2.0;
}

/// The same without highlights (the ground).
vec3 ShadeMatte(vec3 base, vec3 n, vec3 world, float shadow) {
    return base * Diffuse(n, world, max(dot(n, uLightDirection), 0.0) * shadow);
}

// How much of a surface's own colour is left through the fog (1 near, 0 lost in it).
float Clearness(vec3 world) {
    float fogAmount = uFogDensity * length(uCameraPosition - world);
    return exp(-fogAmount * fogAmount);
}

vec3 Fog(vec3 color, vec3 world) {
    return mix(uFogColor, color, Clearness(world));
}
)";

/// Meshes drawn instanced: a 3 × 4 model matrix a row per attribute, colour, (glossiness,
/// metallic, uv offset), emissive colour and texture tiling per instance. The normal matrix of a
/// translate-rotate-scale model is its linear part with each column divided by its squared length.
inline constexpr const char* kMeshInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
layout(location = 9) in vec4 iEmissive;
layout(location = 10) in vec4 iTiling;
uniform mat4 uViewProjection;
vec3 WorldPosition() {
    vec4 p = vec4(aPosition, 1.0);
    return vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p));
}
vec3 WorldNormal() {
    vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x);
    vec3 c1 = vec3(iRow0.y, iRow1.y, iRow2.y);
    vec3 c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
    return mat3(c0, c1, c2) * (aNormal / max(vec3(dot(c0, c0), dot(c1, c1), dot(c2, c2)), vec3(1e-8)));
}
vec2 Uv() { return (aUv + iParams.zw) * iTiling.xy; }
)";

inline constexpr const char* kMeshVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
flat out vec4 vColor;
flat out vec2 vSurface;
flat out vec3 vEmissive;
void main() {
    vWorld = WorldPosition();
    vNormal = WorldNormal();
    vUv = Uv();
    vColor = iColor;
    vSurface = iParams.xy;
    vEmissive = iEmissive.rgb;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec2 vSurface;
flat in vec3 vEmissive;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 t = texture(uTexture, vUv);
    vec3 base = vColor.rgb * t.rgb;
    vec3 color = Shade(base, n, vWorld, vSurface.x, vSurface.y, SunShadow(vWorld, n)) + vEmissive;
    fragColor = vec4(Fog(color, vWorld), vColor.a * t.a);
}
)";

/// Low, opaque: lit and fogged at the vertices (after the lighting block, without shadows), so a
/// pixel costs one texture read: the texel times what the light and fog leave of the surface's
/// colour, plus its highlight, glow and the fog's own colour. The texture coordinates ride in the
/// fourth components: a software rasteriser sets up every varying of every triangle.
inline constexpr const char* kMeshVertexLean = R"(
out vec4 vLitU;
out vec4 vAddedV;
void main() {
    vec3 world = WorldPosition();
    vec3 n = normalize(WorldNormal());
    float ndl = max(dot(n, uLightDirection), 0.0);
    float metallic = iParams.y;
    float clear = Clearness(world);
    vec3 tint = mix(vec3(0.04), iColor.rgb, metallic);
    vec2 uv = Uv();
    vLitU = vec4(iColor.rgb * Diffuse(n, world, ndl) * (1.0 - 0.5 * metallic) * clear, uv.x);
    vAddedV = vec4((Highlight(n, world, iParams.x, ndl) * tint * 2.0 + iEmissive.rgb) * clear +
                   uFogColor * (1.0 - clear), uv.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kMeshFragmentLean = R"(
in vec4 vLitU;
in vec4 vAddedV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 t = texture(uTexture, vec2(vLitU.w, vAddedV.w)).rgb;
    fragColor = vec4(t * vLitU.rgb + vAddedV.rgb, 1.0);
}
)";

/// Terrain chunks: positions relative to the terrain's corner, four layer weights a vertex (dirt,
/// gravel, sand, asphalt; grass is the rest).
inline constexpr const char* kTerrainInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aLayers;
uniform mat4 uViewProjection;
uniform vec3 uTerrainOrigin;
// Two scales of the layer textures: 4 m with a slow warp that breaks its grid of repeats, and
// 16 m turned and offset. The warp is smooth enough to be taken per vertex.
vec4 LayerUv(vec2 p) {
    vec2 warp = vec2(sin(p.y * 0.11 + sin(p.x * 0.07)), cos(p.x * 0.09 + sin(p.y * 0.05)));
    return vec4(p * 0.25 + warp * 0.6, mat2(0.8, -0.6, 0.6, 0.8) * p * 0.061 + vec2(0.37, 0.71));
}
)";

/// Steep ground turns to earth whatever was painted.
inline constexpr const char* kTerrainSlope = R"(
float Steepness(vec3 n) { return smoothstep(0.18, 0.45, 1.0 - n.y); }
)";

inline constexpr const char* kTerrainVertex = R"(
out vec3 vWorld;
out vec3 vNormal;
out vec4 vLayers;
out vec4 vUv;
void main() {
    vWorld = aPosition + uTerrainOrigin;
    vNormal = aNormal;
    vLayers = aLayers;
    vUv = LayerUv(vWorld.xz);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

/// Layers from one texture array (grass, dirt, gravel, sand, asphalt), weighed by w (dirt, gravel,
/// sand, asphalt; grass the rest) after steep ground took its share. LAYERS 2 (nothing painted:
/// grass and the slopes' earth), 5, or 3 (painted, but only the two strongest layers read);
/// DETAIL 1 mixes in the second scale.
inline constexpr const char* kTerrainLayers = R"(
uniform highp sampler2DArray uLayers;
vec3 Layer(vec4 uv, float index) {
#if DETAIL
    return mix(texture(uLayers, vec3(uv.xy, index)).rgb, texture(uLayers, vec3(uv.zw, index)).rgb, 0.45);
#else
    return texture(uLayers, vec3(uv.xy, index)).rgb;
#endif
}
vec3 TerrainBase(vec4 uv, vec4 w, float steep) {
#if LAYERS == 5
    float grass = max(1.0 - w.x - w.y - w.z - w.w, 0.0);
    return Layer(uv, 0.0) * grass + Layer(uv, 1.0) * w.x + Layer(uv, 2.0) * w.y + Layer(uv, 3.0) * w.z +
           Layer(uv, 4.0) * w.w;
#elif LAYERS == 3
    // The two strongest of the five, each less the third strongest, so the blend stays smooth where
    // the second and third change places.
    float ws[5] = float[5](max(1.0 - w.x - w.y - w.z - w.w, 0.0), w.x, w.y, w.z, w.w);
    float a = -1.0, b = -1.0, c = -1.0;
    float ia = 0.0, ib = 0.0;
    for (int i = 0; i < 5; ++i) {
        float v = ws[i];
        if (v > a) {
            c = b;
            b = a;
            ib = ia;
            a = v;
            ia = float(i);
        } else if (v > b) {
            c = b;
            b = v;
            ib = float(i);
        } else {
            c = max(c, v);
        }
    }
    float fa = a - c + 1e-4;  // never both zero
    float fb = b - c;
    return (Layer(uv, ia) * fa + Layer(uv, ib) * fb) / (fa + fb);
#else
    // Nothing painted: the slopes' earth is the grass texture's grain tinted brown (no more reads).
    vec3 g = Layer(uv, 0.0);
    return mix(g, vec3(dot(g, vec3(0.45))) * vec3(1.45, 1.05, 0.68), steep);
#endif
}
)";

inline constexpr const char* kTerrainFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vLayers;
in vec4 vUv;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float steep = Steepness(n);
    vec3 base = TerrainBase(vUv, vLayers * (1.0 - steep) + vec4(steep, 0.0, 0.0, 0.0), steep);
    vec3 color = ShadeMatte(base, n, vWorld, SunShadow(vWorld, n));
    fragColor = vec4(Fog(color, vWorld), 1.0);
}
)";

/// Low: the ground lit, fogged and given its slopes' share of earth at the vertices (after the
/// lighting block, without shadows); a pixel only mixes its layers' texels. The texture
/// coordinates ride in the fourth components, as the lean meshes' do.
inline constexpr const char* kTerrainVertexLean = R"(
out vec4 vLitU;
out vec4 vAddedV;
out vec4 vLayers;  // the weights after the slope's share; with nothing painted, the slope alone
void main() {
    vec3 world = aPosition + uTerrainOrigin;
    vec3 n = normalize(aNormal);
    float steep = Steepness(n);
    vLayers = aLayers * (1.0 - steep) + vec4(steep, 0.0, 0.0, 0.0);
    float clear = Clearness(world);
    vec2 uv = LayerUv(world.xz).xy;
    vLitU = vec4(Diffuse(n, world, max(dot(n, uLightDirection), 0.0)) * clear, uv.x);
    vAddedV = vec4(uFogColor * (1.0 - clear), uv.y);
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kTerrainFragmentLean = R"(
in vec4 vLitU;
in vec4 vAddedV;
in vec4 vLayers;
out vec4 fragColor;
void main() {
    vec3 base = TerrainBase(vec4(vLitU.w, vAddedV.w, 0.0, 0.0), vLayers, vLayers.x);
    fragColor = vec4(base * vLitU.rgb + vAddedV.rgb, 1.0);
}
)";

/// Depth only, for the sun's shadow map: instanced meshes.
inline constexpr const char* kMeshDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
uniform mat4 uViewProjection;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    gl_Position = uViewProjection * vec4(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p), 1.0);
}
)";

inline constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() {
    fragColor = vec4(1.0);
}
)";

/// Round soft shadows on the ground under things (Low): a quad per blob, darkening what is there.
inline constexpr const char* kBlobVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aCorner;
uniform mat4 uViewProjection;
out vec3 vCorner;
void main() {
    vCorner = aCorner;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBlobFragment = R"(
in vec3 vCorner;
out vec4 fragColor;
void main() {
    float r = length(vCorner.xy);
    fragColor = vec4(0.0, 0.0, 0.0, vCorner.z * (1.0 - smoothstep(0.35, 1.0, r)));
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
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: drawn only where nothing else is
}
)";

/// The sky, with low far hills on the horizon in the fog colour's haze so the ground never ends
/// at an edge.
inline constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uGround;
uniform vec3 uHills;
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
    // Far hills: a band of rolling silhouettes just above the horizon, hazed into it; below the
    // horizon the haze thickens into the ground.
    float angle = atan(d.z, d.x);
    float ridge = 0.012 + 0.02 * noise(vec2(angle * 5.0, 0.5)) + 0.01 * noise(vec2(angle * 17.0, 2.5));
    vec3 below = mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
    vec3 color = up >= 0.0 ? mix(uHills, sky, smoothstep(ridge - 0.002, ridge + 0.002, up)) : below;
    fragColor = vec4(color * uExposure, 1.0);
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
    float r = dot(vCorner, vCorner);
    float soft = exp(-r * 3.0) * (1.0 - smoothstep(0.7, 1.0, r));
    fragColor = vec4(vColor.rgb, vColor.a * soft);
}
)";

}  // namespace gw::shaders
