#include "engine/render/ShadowMap.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"
#include "engine/render/Gl.h"

namespace engine {

namespace {
// Room toward the light for casters outside the covered sphere (a tall tower behind the camera).
constexpr float kCasterReach = 100;
}  // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer_ && Gl::Owns(generation_)) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &texture_);
    }
}

bool ShadowMap::Create() {
    generation_ = Gl::generation();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Floats: the software renderer reads them as they are, where 24-bit depth is unpacked at every
    // tap (and OpenGL ES takes this type too).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT32F, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                 nullptr);
    // Linear filtering on a comparing sampler gives 2x2 percentage-closer filtering per tap.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map is lit: the map's outermost texels stay at the far plane (BeginPass draws inside
    // them) and the edge clamp repeats them outward. A border colour would do the same, but OpenGL ES has
    // none and the software renderer tests every tap against the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);  // OpenGL ES has only the plural form
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, kSize - 2, kSize - 2);
}

void ShadowMap::EndPass() const { glDisable(GL_SCISSOR_TEST); }

Matrix4 ShadowMap::Fit(const Vector3& cameraPosition, const Vector3& cameraForward,
                       const Vector3& lightForward, float distance, int size) {
    const float radius = std::max(1.f, distance * 0.5f);
    const Vector3 center = cameraPosition + Mathf::Normalized(cameraForward) * radius;
    Vector3 f = Mathf::Normalized(lightForward);
    if (f == Vector3(0)) f = Vector3(0, -1, 0);
    const Vector3 up = std::fabs(f.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Matrix4 view = glm::lookAt(Vector3(0), f, up);
    Vector3 c = Vector3(view * Vector4(center, 1.f));
    const float texel = 2.f * radius / float(size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // The view looks along -z: nearer the light is larger z.
    const Matrix4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                          -(c.z + radius + kCasterReach), -(c.z - radius));
    return projection * view;
}

}  // namespace engine
