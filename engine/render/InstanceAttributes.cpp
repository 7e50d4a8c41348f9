#include "engine/render/InstanceAttributes.h"

#include <cstring>

#include "engine/render/Gl.h"

namespace engine {

void InstanceAttributes::Data::Set(const Matrix4& m, bool receive) {
    std::memcpy(model, &m[0][0], sizeof model);
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
    std::memcpy(normal, &n[0][0], sizeof normal);
    receiveShadows = receive ? 1.f : 0.f;
}

void InstanceAttributes::Enable() {
    for (unsigned i = 0; i < kCount; ++i) {
        glEnableVertexAttribArray(kFirst + i);
        glVertexAttribDivisor(kFirst + i, 1);
    }
}

void InstanceAttributes::Point(size_t first) {
    constexpr GLsizei stride = sizeof(Data);
    const size_t base = first * sizeof(Data);
    for (unsigned c = 0; c < 4; ++c)
        glVertexAttribPointer(kFirst + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Data, model) + c * 4 * sizeof(float)));
    for (unsigned c = 0; c < 3; ++c)
        glVertexAttribPointer(kFirst + 4 + c, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Data, normal) + c * 3 * sizeof(float)));
    glVertexAttribPointer(kFirst + 7, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(Data, receiveShadows)));
}

void InstanceAttributes::SetIdentity() {
    glVertexAttrib4f(kFirst + 0, 1, 0, 0, 0);
    glVertexAttrib4f(kFirst + 1, 0, 1, 0, 0);
    glVertexAttrib4f(kFirst + 2, 0, 0, 1, 0);
    glVertexAttrib4f(kFirst + 3, 0, 0, 0, 1);
    glVertexAttrib3f(kFirst + 4, 1, 0, 0);
    glVertexAttrib3f(kFirst + 5, 0, 1, 0);
    glVertexAttrib3f(kFirst + 6, 0, 0, 1);
    glVertexAttrib1f(kFirst + 7, 0);
}

}  // namespace engine
