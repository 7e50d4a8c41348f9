#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"

namespace engine {

namespace {

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
    // Blending nothing leaves the pixel as it was; the software renderer skips the blend of a block
    // left with no pixel (the hollow of a ring, a sprite's corners).
    if (fragColor.a == 0.0) discard;
}
)";

}  // namespace

UiRenderer::UiRenderer() : white_(std::make_unique<Texture>(1, 1, Color::White())) {
    Renderer::AddOverlay(this);
}

UiRenderer::~UiRenderer() {
    Renderer::RemoveOverlay(this);
    if (Gl::Owns(generation_)) {
        if (vao_) glDeleteVertexArrays(1, &vao_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        if (ebo_) glDeleteBuffers(1, &ebo_);
    }
}

bool UiRenderer::EnsureGl() {
    if (!Gl::ready()) return false;
    if (shader_.valid() && Gl::Owns(generation_)) return true;
    if (!shader_.Build("ui", kVertex, kFragment)) return false;
    mvpLocation_ = shader_.Location("uMvp");
    textureLocation_ = shader_.Location("uTexture");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    generation_ = Gl::generation();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    return true;
}

void UiRenderer::DrawOverlay(int width, int height) {
    drawCalls_ = 0;
    if (!EnsureGl()) return;
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniform1i(textureLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    for (const Canvas* canvas : Canvas::InDrawOrder()) DrawCanvas(*canvas, width, height);
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void UiRenderer::DrawCanvas(const Canvas& canvas, int width, int height) {
    const bool world = canvas.renderMode() == CanvasRenderMode::WorldSpace;
    Matrix4 mvp;
    if (world) {
        const Camera* camera = Camera::main();
        if (!camera) return;
        mvp = camera->viewProjectionMatrix() * canvas.transform().localToWorldMatrix();
        // In the scene: hidden behind what stands in front, without hiding anything itself.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        mvp = glm::ortho(0.f, float(width), 0.f, float(height), -1.f, 1.f);
        glDisable(GL_DEPTH_TEST);
    }
    CanvasBatcher::Build(canvas, mesh_);
    if (mesh_.indices().empty()) return;
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, glm::value_ptr(mvp));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.vertices().size() * sizeof(UiVertex)),
                 mesh_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.indices().size() * sizeof(uint32_t)),
                 mesh_.indices().data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& cmd : mesh_.commands()) {
        if (cmd.indexCount == 0) continue;
        Texture* texture = cmd.texture ? cmd.texture : white_.get();
        glBindTexture(GL_TEXTURE_2D, texture->glHandle());
        if (cmd.clipped && !world) {
            glEnable(GL_SCISSOR_TEST);
            const int x0 = static_cast<int>(std::floor(cmd.clip.min.x));
            const int y0 = static_cast<int>(std::floor(cmd.clip.min.y));
            const int x1 = static_cast<int>(std::ceil(cmd.clip.max.x));
            const int y1 = static_cast<int>(std::ceil(cmd.clip.max.y));
            glScissor(x0, y0, x1 - x0 > 0 ? x1 - x0 : 0, y1 - y0 > 0 ? y1 - y0 : 0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(cmd.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
}

}  // namespace engine
