#pragma once

#include <cstdint>
#include <initializer_list>

namespace engine {

// A set of the 32 object layers, as queries take it. The engine itself names only two layers; the
// game names the rest.
class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int DefaultLayer = 0;
    static constexpr int IgnoreRaycastLayer = 2;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : bits_(bits) {}

    // The mask of the given layers; layers outside 0..31 are left out.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        uint32_t bits = 0;
        for (int layer : layers)
            if (IsLayer(layer)) bits |= 1u << layer;
        return LayerMask(bits);
    }
    static constexpr LayerMask Everything() { return LayerMask(~0u); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }

    constexpr uint32_t value() const { return bits_; }
    constexpr bool Contains(int layer) const { return IsLayer(layer) && (bits_ >> layer & 1u) != 0; }

    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits_ | o.bits_); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(bits_ & o.bits_); }
    constexpr LayerMask operator~() const { return LayerMask(~bits_); }
    constexpr bool operator==(const LayerMask&) const = default;

private:
    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
    uint32_t bits_ = 0;
};

}  // namespace engine
