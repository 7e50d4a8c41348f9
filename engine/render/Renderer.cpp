/*
 * Draws the scene through the main camera with OpenGL, one frame per call of Render. Collect culls
 * and sorts the renderers into three lists, UploadInstances writes their transforms to one buffer
 * in the same order, and DrawBatches draws runs of equal keys from it, so list order and buffer
 * offsets must stay in step. The passes go from shadow map through depth, colour and blended
 * effects to overlays. fenceSlot_ selects both the fence and the shadow map of the frame, and
 * boundSurface_ and boundMaterial_ cache what is bound until SetFrameUniforms resets them.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CoveringStrip.h"
#include "engine/render/Frustum.h"
#include "engine/render/Gl.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// A soft round spot, the default particle.
std::shared_ptr<Texture> MakeDisc(int size) {
    auto t = std::make_shared<Texture>(size, size, Color::White());
    const float half = float(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (float(x) + 0.5f - half) / half, dy = (float(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Full alpha out to 0.65 of the radius, then a linear fade to 0 at the rim; the
            // corners lie beyond 1 and clamp to 0. The colour stays white throughout, so filtering
            // does not darken the edge.
            t->SetPixel(x, y, Color(1, 1, 1, Mathf::Clamp01((1.f - d) / 0.35f)));
        }
    }
    return t;
}

Color LerpColor(const Color& a, const Color& b, float t) {
    return Color(Mathf::LerpUnclamped(a.r, b.r, t), Mathf::LerpUnclamped(a.g, b.g, t),
                 Mathf::LerpUnclamped(a.b, b.b, t), Mathf::LerpUnclamped(a.a, b.a, t));
}

GpuVertex EffectVertex(const Vector3& position, const Vector3& normal, const Color& color,
                       const Vector2& uv) {
    GpuVertex v;
    v.position = position;
    v.normal = normal;
    v.SetColor(color);
    v.uv = uv;
    return v;
}

}  // namespace

// When Init fails, the half-built renderer is destroyed here, so the destructor has to cope with
// handles that were never made.
std::unique_ptr<Renderer> Renderer::Create(std::string& error) {
    std::unique_ptr<Renderer> r(new Renderer());
    if (!r->Init(error)) return nullptr;
    return r;
}

bool Renderer::BuildSurface(Surface& surface, const char* name, const char* fragmentSource) {
    if (!surface.program.Build(name, StandardShaders::kSurfaceVertex, fragmentSource)) return false;
    const ShaderProgram& s = surface.program;
    // Filled by position: the order of these names must match the order of the fields in
    // SurfaceUniforms, or values go to the wrong uniforms without any error from the compiler.
    surface.u = {s.Location("uViewProjection"),
                 s.Location("uLightViewProjection"),
                 s.Location("uShadowNormalOffset"),
                 s.Location("uColor"),
                 s.Location("uMainTexture"),
                 s.Location("uUnlit"),
                 s.Location("uToLight"),
                 s.Location("uLightColor"),
                 s.Location("uAmbient"),
                 s.Location("uShadowMap"),
                 s.Location("uShadows"),
                 s.Location("uShadowStrength"),
                 s.Location("uCameraPosition"),
                 s.Location("uFog"),
                 s.Location("uFogColor"),
                 s.Location("uFogRange")};
    return true;
}

bool Renderer::Init(std::string& error) {
    // Has to come first, since the steps below call OpenGL functions.
    if (!Gl::Load(error)) return false;
    const std::string texturedFragment =
        StandardShaders::WithDefine(StandardShaders::kSurfaceFragment, "TEXTURED");
    if (!BuildSurface(plain_, "surface", StandardShaders::kSurfaceFragment) ||
        !BuildSurface(textured_, "textured surface", texturedFragment.c_str()) ||
        !depth_.Build("depth", StandardShaders::kDepthVertex, StandardShaders::kDepthFragment)) {
        error = "the built-in shaders do not build on this OpenGL driver";
        return false;
    }
    depthViewProjection_ = depth_.Location("uViewProjection");
    // There is one shadow map per frame slot, so a frame can write its own while an earlier one is
    // still being drawn. The first failure ends the loop.
    if (!std::all_of(shadowMaps_.begin(), shadowMaps_.end(), [](ShadowMap& map) { return map.Create(); })) {
        error = "cannot make the shadow map framebuffer";
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);

    defaultMaterial_ = std::make_shared<Material>();
    particleMaterial_ = std::make_shared<Material>();
    particleMaterial_->SetUnlit(true);
    particleMaterial_->SetTransparent(true);
    particleMaterial_->SetMainTexture(MakeDisc(32));
    trailMaterial_ = std::make_shared<Material>();
    trailMaterial_->SetUnlit(true);
    trailMaterial_->SetTransparent(true);

    // The lists are cleared rather than freed each frame, so within these sizes a frame does not
    // allocate for them.
    opaque_.reserve(1024);
    casters_.reserve(1024);
    transparent_.reserve(64);
    instances_.reserve(2048);
    effectRanges_.reserve(64);
    overlayOrder_.reserve(16);
    return true;
}

Renderer::ContextRelease::~ContextRelease() { Gl::Release(); }

Renderer::~Renderer() {
    // Fences still pending belong to the last frames drawn. They can only be deleted while OpenGL
    // is loaded, hence the test of Gl::ready().
    for (void* fence : frameFences_)
        if (fence && Gl::ready()) glDeleteSync(static_cast<GLsync>(fence));
    if (instanceBuffer_ && Gl::ready()) glDeleteBuffers(1, &instanceBuffer_);
    ScreenCapture::DropRequests();
}

// Null and repeated pointers are ignored, so an overlay is drawn once per frame. The pointer is
// not owned: the overlay must be removed before it is destroyed, because DrawOverlays calls
// through it.
void Renderer::AddOverlay(RenderOverlay* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void Renderer::RemoveOverlay(RenderOverlay* overlay) {
    overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

// Waits for the frame that last used this slot, kFramesInFlight frames back; with 2 slots, frame 5
// would wait for frame 3. An empty slot returns at once. The wait is limited to one second, after
// which the frame goes ahead anyway. The flush bit makes sure the fence has been submitted,
// without which the wait might not end.
void Renderer::WaitForFrameSlot() {
    void*& slot = frameFences_[static_cast<size_t>(fenceSlot_)];
    if (!slot) return;
    GLsync fence = static_cast<GLsync>(slot);
#ifndef __EMSCRIPTEN__
    // WebGL allows no wait here (its limit is 0); the browser keeps its own frames in flight.
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
#endif
    glDeleteSync(fence);
    slot = nullptr;
}

void Renderer::Render() {
    // The software renderer draws a frame on its own threads while the next one is simulated; without
    // this wait the simulation ran several frames ahead and then stalled on them all at once, so frames
    // came in bursts (a 100 ms gap every fifth frame) and every frame queued held its own memory.
    WaitForFrameSlot();
    stats_ = Stats();
    const int width = Screen::width(), height = Screen::height();
    Camera* camera = Camera::main();
    // Without a camera the screen is cleared to black and the overlays still appear. This path
    // sets no fence and keeps the slot, which the wait above has already emptied.
    if (!camera) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawOverlays(width, height);
        return;
    }
    const Matrix4 viewProjection = camera->viewProjectionMatrix();
    const Light* sun = Light::main();
    const bool shadows = sun && sun->shadows() && sun->shadowStrength() > 0;
    Matrix4 lightViewProjection(1.f);
    if (shadows)
        lightViewProjection = ShadowMap::Fit(camera->transform().position(), camera->transform().forward(),
                                             sun->transform().forward(), sun->shadowDistance());
    // Collect must run before the upload, and the upload before any pass, because the passes
    // address instances by their place in these lists. A null light matrix means no casters are
    // gathered.
    Collect(*camera, viewProjection, shadows ? &lightViewProjection : nullptr);
    UploadInstances();
    if (shadows) DrawShadowPass(lightViewProjection);

    // The shadow pass drew into its own framebuffer, so target and viewport are set again here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    const Color& bg = camera->backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1);
    // glClear obeys the depth mask, so depth writes must be on or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The scissor comes after the clear, which it would otherwise restrict too. For a height of
    // 1000 with 100 rows covered at the bottom and 50 at the top, drawing is limited to 850 rows
    // from row 100 up.
    const CoveringStrip::Rows covered = CoveringStrip::Covered(width, height);
    if (covered.bottom > 0 || covered.top > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, covered.bottom, width, height - covered.bottom - covered.top);
    }
    glEnable(GL_DEPTH_TEST);
    // LEQUAL, not LESS: the colour pass redraws surfaces at the depth the depth pass has already
    // stored, and LESS would reject them.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Outward faces wind clockwise on screen in our frame (x right, y up, z forward).
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Depth first, then colour only where a surface is the nearest: the software renderer's time goes
    // into shading pixels, and without this every covered pixel of the ground would be shaded too.
    depth_.Use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // DrawBatches counts into drawCalls, so the depth pass is moved to its own counter. With 5
    // draws before and 17 after, depthDrawCalls becomes 12 and drawCalls returns to 5.
    const int drawsBefore = stats_.drawCalls;
    DrawBatches(opaque_, 0, false);
    stats_.depthDrawCalls = stats_.drawCalls - drawsBefore;
    stats_.drawCalls = drawsBefore;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The depth values are already final, so the colour pass only tests against them.
    glDepthMask(GL_FALSE);
    SetFrameUniforms(*camera, viewProjection, sun, lightViewProjection, shadows);
    DrawBatches(opaque_, 0, true);
    glDepthMask(GL_TRUE);
    stats_.objects = static_cast<int>(opaque_.size() + transparent_.size());

    // Blended things come after the opaque ones, whose colour they mix with and whose depth hides
    // them.
    BuildEffects(*camera);
    DrawEffects();
    // Overlays may draw on the covered rows as well.
    glDisable(GL_SCISSOR_TEST);
    DrawOverlays(width, height);
    glBindVertexArray(0);
    // Set after the last draw, so that its signal covers the whole frame. The slot advances only
    // now, because the shadow pass and the frame uniforms had to pick the same shadow map.
    frameFences_[static_cast<size_t>(fenceSlot_)] = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    fenceSlot_ = (fenceSlot_ + 1) % kFramesInFlight;
    // Hands the frame over now: the software renderer draws it while the next one is simulated, and an
    // offscreen surface, whose present does nothing, would otherwise let a frame be dropped undrawn.
    glFlush();
}

void Renderer::EndFrame() { ScreenCapture::ServiceRequests(); }

void Renderer::Collect(const Camera& camera, const Matrix4& viewProjection,
                       const Matrix4* lightViewProjection) {
    opaque_.clear();
    casters_.clear();
    transparent_.clear();
    const Frustum view(viewProjection);
    // Without a light this frustum is a placeholder; the test of the pointer below keeps it from
    // being consulted.
    const Frustum light(lightViewProjection ? *lightViewProjection : Matrix4(1.f));
    const Vector3 eye = camera.transform().position();
    for (MeshRenderer* r : MeshRenderer::active()) {
        Mesh* mesh = r->mesh();
        if (!mesh || mesh->triangleCount() == 0) continue;
        const Material* material = r->drawnMaterial() ? r->drawnMaterial() : defaultMaterial_.get();
        const Matrix4 model = r->transform().localToWorldMatrix();
        const Bounds b = Bounds::Transformed(model, mesh->bounds().center, mesh->bounds().extents);
        // Material id in the upper half, mesh id in the lower: sorting groups by material first,
        // then by mesh. Material 3 with mesh 7 gives 3 * 2^32 + 7, and items with equal keys
        // become one instanced draw.
        DrawItem item{(uint64_t(material->id()) << 32) | mesh->id(),
                      mesh,
                      material,
                      model,
                      r->receiveShadows(),
                      glm::distance(eye, b.center)};
        if (view.Intersects(b)) (material->transparent() ? transparent_ : opaque_).push_back(item);
        // Tested apart from the camera's view, since an object out of sight can still throw a
        // shadow into it.
        if (lightViewProjection && r->castShadows() && !material->transparent() && light.Intersects(b)) {
            item.key = mesh->id();  // depth only: any material batches
            casters_.push_back(item);
        }
    }
    auto byKey = [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; };
    std::sort(opaque_.begin(), opaque_.end(), byKey);
    std::sort(casters_.begin(), casters_.end(), byKey);
    // Farthest first, as blending needs. Equal keys therefore batch only where they happen to be
    // neighbours in depth.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void Renderer::UploadInstances() {
    instances_.clear();
    // This order fixes the offsets used by the passes. With 10 opaque items, 4 casters and 3
    // transparent ones, the casters start at 10 and the transparent items at 14.
    for (const auto* list : {&opaque_, &casters_, &transparent_})
        for (const DrawItem& item : *list) instances_.emplace_back().Set(item.model, item.receiveShadows);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(InstanceAttributes::Data));
    // Passing null first asks for fresh storage, so the driver need not wait for draws that still
    // read the previous contents.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances_.data());
}

void Renderer::DrawShadowPass(const Matrix4& lightViewProjection) {
    const ShadowMap& map = shadowMaps_[static_cast<size_t>(fenceSlot_)];
    map.BeginPass();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces: open shapes (planes, ribbons of boxes) must still cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep faces, so that lit surfaces do
    // not shadow themselves.
    glPolygonOffset(2.f, 4.f);
    depth_.Use();
    glUniformMatrix4fv(depthViewProjection_, 1, GL_FALSE, &lightViewProjection[0][0]);
    // Materials are not bound, which leaves the depth program in use for the whole pass.
    DrawBatches(casters_, opaque_.size(), false);
    stats_.shadowCasters = static_cast<int>(casters_.size());
    stats_.shadowMap = map.depthTexture();
    glDisable(GL_POLYGON_OFFSET_FILL);
    map.EndPass();
}

void Renderer::SetFrameUniforms(const Camera& camera, const Matrix4& viewProjection, const Light* sun,
                                const Matrix4& lightViewProjection, bool shadows) {
    // The shadow distance spread over the map's width. A distance of 50 on a map of 1000 texels
    // would give 0.05, and the normal offset below 0.075.
    const float texelWorld = sun ? sun->shadowDistance() / float(ShadowMap::kSize) : 0.f;
    // A light shines along its forward axis, so the way to it is the reverse. Without a sun the
    // direction is only a filler: the light colour is black and its intensity 0.
    const Vector3 toLight = sun ? -sun->transform().forward() : Vector3(0, 1, 0);
    const Color lightColor = sun ? sun->color() : Color::Black();
    const float intensity = sun ? sun->intensity() : 0.f;
    const Color& ambient = RenderSettings::ambientLight();
    const Vector3 eye = camera.transform().position();
    const Color& fog = RenderSettings::fogColor();
    // Uniform values belong to a program, so both variants need the full set each frame.
    for (const Surface* surface : {&textured_, &plain_}) {
        const SurfaceUniforms& u = surface->u;
        surface->program.Use();
        glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, &lightViewProjection[0][0]);
        glUniform1f(u.shadowNormalOffset, shadows ? texelWorld * 1.5f : 0.f);
        glUniform3f(u.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(u.lightColor, lightColor.r * intensity, lightColor.g * intensity,
                    lightColor.b * intensity);
        glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
        glUniform1i(u.shadows, shadows ? 1 : 0);
        glUniform1f(u.shadowStrength, sun ? Mathf::Clamp01(sun->shadowStrength()) : 0.f);
        glUniform3f(u.cameraPosition, eye.x, eye.y, eye.z);
        glUniform1i(u.fog, RenderSettings::fog() ? 1 : 0);
        glUniform3f(u.fogColor, fog.r, fog.g, fog.b);
        glUniform2f(u.fogRange, RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
        // These numbers are texture units: BindMaterial binds the main texture to unit 0, and the
        // shadow map goes to unit 1 below.
        glUniform1i(u.mainTexture, 0);
        glUniform1i(u.shadowMap, 1);
    }
    // The plain program is left in use: most draws need it.
    boundSurface_ = &plain_;
    // Forces the first BindMaterial of the frame to send its values, since a material may have
    // changed since the last frame while its pointer stayed the same.
    boundMaterial_ = nullptr;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMaps_[static_cast<size_t>(fenceSlot_)].depthTexture());
    // Back to unit 0, so that a later texture bind does not replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

// Skips the work when the same material comes again. Colour and the unlit flag are sent for each
// new material, including when the program switches, because the other program holds its own
// values.
void Renderer::BindMaterial(const Material* material) {
    if (material == boundMaterial_) return;
    boundMaterial_ = material;
    Texture* texture = material->mainTexture().get();
    const Surface* surface = texture ? &textured_ : &plain_;
    if (surface != boundSurface_) {
        surface->program.Use();
        boundSurface_ = surface;
    }
    const Color& c = material->color();
    glUniform4f(surface->u.color, c.r, c.g, c.b, c.a);
    glUniform1f(surface->u.unlit, material->unlit() ? 1.f : 0.f);
    if (texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture->glHandle());
    }
}

// Draws the items in runs of equal keys, one instanced call per run. firstInstance is where this
// list begins in the instance buffer.
void Renderer::DrawBatches(const std::vector<DrawItem>& items, size_t firstInstance, bool bindMaterials) {
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        while (end < items.size() && items[end].key == items[i].key) ++end;
        const int indexCount = items[i].mesh->BindForDraw();
        if (indexCount > 0) {
            if (bindMaterials) BindMaterial(items[i].material);
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
            // Attribute pointers are recorded in the bound vertex array from the bound array
            // buffer, so this must follow both binds. With firstInstance 10 and keys A, A, B, the
            // second run starts at instance 12 and draws one.
            InstanceAttributes::Point(firstInstance + i);
            glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr,
                                    static_cast<GLsizei>(end - i));
            ++stats_.drawCalls;
        }
        i = end;
    }
}

void Renderer::BuildEffects(const Camera& camera) {
    effects_.Clear();
    effectRanges_.clear();
    const Quaternion q = camera.transform().rotation();
    // The camera looks along +z, so its -z axis gives quads a normal that points back at the
    // viewer.
    const Vector3 right = q * Vector3(1, 0, 0), up = q * Vector3(0, 1, 0), facing = q * Vector3(0, 0, -1);
    const Vector3 eye = camera.transform().position();

    for (const ParticleSystem* ps : ParticleSystem::active()) {
        if (ps->particleCount() == 0) continue;
        const size_t first = effects_.indexCount();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            const uint32_t a = effects_.AddVertex(EffectVertex(p.position - r - u, facing, p.color, {0, 0}));
            const uint32_t b = effects_.AddVertex(EffectVertex(p.position + r - u, facing, p.color, {1, 0}));
            const uint32_t c = effects_.AddVertex(EffectVertex(p.position + r + u, facing, p.color, {1, 1}));
            const uint32_t d = effects_.AddVertex(EffectVertex(p.position - r + u, facing, p.color, {0, 1}));
            effects_.AddQuad(a, b, c, d);
        }
        stats_.particles += ps->particleCount();
        // One range per system, because each may have its own material; the range counts indices,
        // not particles.
        effectRanges_.push_back({first, effects_.indexCount() - first,
                                 ps->material() ? ps->material().get() : particleMaterial_.get()});
    }

    const float now = Time::time();
    for (const TrailRenderer* trail : TrailRenderer::active()) {
        const auto& points = trail->points();
        // An emitting trail gets the object's current position as an extra last point, so the
        // ribbon reaches the object between recorded points. One recorded point is then enough to
        // draw; a trail that has stopped needs two.
        const size_t n = points.size() + (trail->emitting() ? 1 : 0);
        if (n < 2) continue;
        const Vector3 head = trail->transform().position();
        auto at = [&](size_t i) { return i < points.size() ? points[i].position : head; };
        const float life = std::max(1e-4f, trail->time());
        const size_t first = effects_.indexCount();
        for (size_t i = 0; i < n; ++i) {
            const Vector3 p = at(i);
            // The direction runs from the previous point to the next one, which smooths the bends;
            // at the ends the point itself stands in for the missing neighbour.
            const Vector3 along = at(std::min(i + 1, n - 1)) - at(i > 0 ? i - 1 : 0);
            Vector3 side = Mathf::Normalized(glm::cross(along, eye - p));
            // The cross product vanishes when points coincide or the ribbon is seen end on. The
            // camera's right axis then keeps its width.
            if (side == Vector3(0)) side = right;
            // The moving head counts as just born. With a life of 2 s, a point recorded 0.5 s ago
            // gets 0.25 of the way from start to end width and colour.
            const float t = i < points.size() ? Mathf::Clamp01((now - points[i].time) / life) : 0.f;
            const float halfWidth = Mathf::LerpUnclamped(trail->startWidth(), trail->endWidth(), t) * 0.5f;
            const Color color = LerpColor(trail->startColor(), trail->endColor(), t);
            const float v = float(i) / float(n - 1);
            const uint32_t a = effects_.AddVertex(EffectVertex(p + side * halfWidth, facing, color, {0, v}));
            const uint32_t b = effects_.AddVertex(EffectVertex(p - side * halfWidth, facing, color, {1, v}));
            // Each point adds two vertices, so a - 2 and b - 2 are the pair before. For a first
            // trail the second point has a = 2 and b = 3, giving the quad 0, 1, 3, 2.
            if (i > 0) effects_.AddQuad(a - 2, b - 2, b, a);
        }
        effectRanges_.push_back({first, effects_.indexCount() - first,
                                 trail->material() ? trail->material().get() : trailMaterial_.get()});
    }
}

void Renderer::DrawEffects() {
    if (transparent_.empty() && effectRanges_.empty()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested, so opaque surfaces hide these, but it is not written, so blended
    // surfaces do not cut holes in one another.
    glDepthMask(GL_FALSE);
    // Transparent instances lie behind the opaque ones and the casters in the buffer.
    DrawBatches(transparent_, opaque_.size() + casters_.size(), true);
    if (!effectRanges_.empty()) {
        // A ribbon can turn either side to the camera, so culling would drop parts of it.
        glDisable(GL_CULL_FACE);
        effects_.UploadAndBind();
        // Effect vertices are already in world space and must not be moved by an instance
        // transform.
        InstanceAttributes::SetIdentity();
        for (const EffectRange& range : effectRanges_) {
            BindMaterial(range.material);
            effects_.DrawRange(range.first, range.count);
            ++stats_.drawCalls;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::DrawOverlays(int width, int height) {
    if (overlays_.empty()) return;
    // Works on a copy, so an overlay that adds or removes overlays while drawing does not disturb
    // the loop; the change counts from the next call.
    overlayOrder_.assign(overlays_.begin(), overlays_.end());
    // Insertion sort: stable and allocation-free, and there are only a few overlays.
    for (size_t i = 1; i < overlayOrder_.size(); ++i)
        for (size_t j = i; j > 0 && overlayOrder_[j]->overlayLayer() < overlayOrder_[j - 1]->overlayLayer();
             --j)
            std::swap(overlayOrder_[j], overlayOrder_[j - 1]);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Leaves no mesh's vertex array bound, so buffers an overlay binds cannot be recorded in it.
    glBindVertexArray(0);
    for (RenderOverlay* overlay : overlayOrder_) overlay->DrawOverlay(width, height);
    glDisable(GL_BLEND);
}

}  // namespace engine
