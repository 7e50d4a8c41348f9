#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/InstanceAttributes.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShadowMap.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class RenderOverlay;
class Texture;

// The forward renderer (frame step 8) into the current context's window: the sun's shadow map, the
// opaque objects batched by material and mesh (one instanced draw per batch), transparent objects,
// particles and trails, then every registered overlay. Its EndFrame serves screen captures.
class Renderer : public EngineSystem {
public:
    struct Stats {
        int drawCalls = 0;       // shadow and colour passes
        int depthDrawCalls = 0;  // the view's depth pass before its colour pass
        int objects = 0;         // mesh renderers drawn in the main pass
        int shadowCasters = 0;   // drawn into the shadow map
        unsigned shadowMap = 0;  // the depth texture this frame's shadows were drawn into and read from
        int particles = 0;
    };

    // Needs the window's context current. Null, with the reason, when OpenGL cannot be used.
    static std::unique_ptr<Renderer> Create(std::string& error);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // Frees its GL objects and marks the rest of the context's objects void: destroy it before the window.
    ~Renderer() override;

    void Render() override;
    void EndFrame() override;
    const Stats& stats() const { return stats_; }

    // Overlays are drawn in order of overlayLayer, lowest first, with depth testing off (the scene's
    // depth is still there: a world-space canvas may turn it on) and alpha blending on.
    static void AddOverlay(RenderOverlay* overlay);
    static void RemoveOverlay(RenderOverlay* overlay);

private:
    struct DrawItem {
        uint64_t key;  // batch order: material id, then mesh id
        Mesh* mesh;
        const Material* material;
        Matrix4 model;
        bool receiveShadows;
        float depth;  // distance from the camera, for transparent ones
    };
    struct EffectRange {
        size_t first;
        size_t count;
        const Material* material;
    };
    struct SurfaceUniforms {
        int viewProjection, lightViewProjection, shadowNormalOffset, color, mainTexture, unlit, toLight,
            lightColor, ambient, shadowMap, shadows, shadowStrength, cameraPosition, fog, fogColor, fogRange;
    };
    // A surface program: without the material's texture, or with it.
    struct Surface {
        ShaderProgram program;
        SurfaceUniforms u{};
    };

    Renderer() = default;
    bool Init(std::string& error);
    static bool BuildSurface(Surface& surface, const char* name, const char* fragmentSource);
    void WaitForFrameSlot();
    void Collect(const Camera& camera, const Matrix4& viewProjection, const Matrix4* lightViewProjection);
    void UploadInstances();
    void DrawShadowPass(const Matrix4& lightViewProjection);
    void SetFrameUniforms(const Camera& camera, const Matrix4& viewProjection, const Light* sun,
                          const Matrix4& lightViewProjection, bool shadows);
    void BindMaterial(const Material* material);
    void DrawBatches(const std::vector<DrawItem>& items, size_t firstInstance, bool bindMaterials);
    void BuildEffects(const Camera& camera);
    void DrawEffects();
    void DrawOverlays(int width, int height);

    // Declared first, so destroyed last: the members below free their GL objects while it is valid.
    struct ContextRelease {
        ~ContextRelease();
    } contextRelease_;

    static inline std::vector<RenderOverlay*> overlays_;

    Surface plain_;
    Surface textured_;
    const Surface* boundSurface_ = nullptr;
    ShaderProgram depth_;
    int depthViewProjection_ = -1;
    // Two frames in flight: the software renderer draws one while the next is simulated and handed over
    // (one alone left its threads idle during the hand-over, a third fps lower; more let the game run
    // ahead and stall).
    static constexpr int kFramesInFlight = 2;
    // A map per frame in flight: with one, a frame's shadow pass waited until the frame before had
    // finished reading the map, so frames came in pairs, one of them twice as long.
    std::array<ShadowMap, kFramesInFlight> shadowMaps_;
    unsigned instanceBuffer_ = 0;
    std::shared_ptr<Material> defaultMaterial_;
    std::shared_ptr<Material> particleMaterial_;
    std::shared_ptr<Material> trailMaterial_;

    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> casters_;
    std::vector<DrawItem> transparent_;
    std::vector<InstanceAttributes::Data> instances_;
    DynamicGeometry effects_;
    std::vector<EffectRange> effectRanges_;
    std::vector<RenderOverlay*> overlayOrder_;
    const Material* boundMaterial_ = nullptr;
    // The ends of the frames in flight, by frame number modulo kFramesInFlight: a frame waits for the one
    // kFramesInFlight before it, so no more than that are queued.
    std::array<void*, kFramesInFlight> frameFences_{};
    int fenceSlot_ = 0;
    Stats stats_;
};

}  // namespace engine
