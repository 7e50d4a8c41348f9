#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
uint32_t NextMaterialId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}
}  // namespace

Material::Material() : id_(NextMaterialId()) {}

Material::Material(const Color& color) : color_(color), id_(NextMaterialId()) {}

Material::Material(const Material& o)
    : color_(o.color_),
      texture_(o.texture_),
      unlit_(o.unlit_),
      transparent_(o.transparent_),
      id_(NextMaterialId()) {}

}  // namespace engine
