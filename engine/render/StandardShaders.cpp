#include "engine/render/StandardShaders.h"

namespace engine {

const char* const StandardShaders::kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
layout(location = 11) in float iReceiveShadows;

uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
uniform vec3 uToLight;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform vec2 uFogRange;
uniform int uShadows;
uniform vec3 uLightColor;

// Faces are flat, so the sun's light on them is one value per triangle: computed here, not per pixel.
flat out vec3 vDirect;
// How much of the surface shows through the fog (1 = clear). Per vertex: with the software renderer
// every per-pixel instruction counts, and linear fog over low-poly faces looks the same.
out float vFogClear;
out vec4 vColor;
out vec2 vUv;
out vec3 vShadowCoord;
invariant gl_Position;

void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
    n = dot(n, n) > 0.0 ? normalize(n) : vec3(0.0, 1.0, 0.0);
    float distance = length(world.xyz - uCameraPosition);
    vFogClear = uFog != 0
        ? clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0) : 1.0;
    vDirect = uLightColor * max(dot(n, uToLight), 0.0);
    vColor = aColor;
    vUv = aUv;
    // Sampling a little off the surface along its normal keeps flat faces free of shadow acne.
    vec4 s = uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    vShadowCoord = s.xyz * 0.5 + 0.5;
    // Depth 0 passes every comparison: no shadow on what does not receive one. Outside the map the
    // border answers lit, so the pixel shader needs no test of its own.
    if (uShadows == 0 || iReceiveShadows < 0.5) vShadowCoord.z = 0.0;
    gl_Position = uViewProjection * world;
}
)";

const char* const StandardShaders::kSurfaceFragment = R"(#version 330 core
flat in vec3 vDirect;
in float vFogClear;
in vec4 vColor;
in vec2 vUv;
in vec3 vShadowCoord;

uniform vec4 uColor;
uniform sampler2D uMainTexture;
uniform float uUnlit;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform vec3 uFogColor;

out vec4 fragColor;

// No branches: the software renderer runs both sides of one for every block of pixels anyway, and
// the masks cost more than the work they would skip.
void main() {
    // Built twice: most materials have no texture, and on the software renderer a texture read is a
    // good part of a pixel's cost, so their program has none.
#ifdef TEXTURED
    vec4 color = vColor * uColor * texture(uMainTexture, vUv);
#else
    vec4 color = vColor * uColor;
#endif
    // One filtered tap (2x2 percentage-closer filtering): soft enough edges for a texel this small, and
    // on the software renderer each tap costs about a sixth of the frame.
    float lit = mix(1.0, texture(uShadowMap, vShadowCoord), uShadowStrength);
    color.rgb *= mix(uAmbient + vDirect * lit, vec3(1.0), uUnlit);
    color.rgb = mix(uFogColor, color.rgb, vFogClear);
    fragColor = color;
}
)";

const char* const StandardShaders::kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
uniform mat4 uViewProjection;
// Computed exactly as the surface shader does, so the view's depth pass and its colour pass agree.
invariant gl_Position;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
}
)";

const char* const StandardShaders::kDepthFragment = R"(#version 330 core
void main() {}
)";

std::string StandardShaders::WithDefine(const char* source, const char* name) {
    std::string text(source);
    const size_t line = text.find('\n');
    text.insert(line == std::string::npos ? text.size() : line + 1, std::string("#define ") + name + "\n");
    return text;
}

}  // namespace engine
