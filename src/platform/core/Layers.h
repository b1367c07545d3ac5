#pragma once
// Named layers (0..31) and layer masks. Physics queries and cameras take masks.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace hf {

using LayerMaskBits = uint32_t;

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr LayerMaskBits Everything = 0xffffffffu;
    static constexpr LayerMaskBits Nothing = 0u;

    // Gives a layer its name; an empty name frees it. Layers 0..5 start with engine names.
    static void SetLayerName(int layer, std::string_view name);
    // Index of the named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // Mask of the named layers; unknown names add nothing.
    static LayerMaskBits GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMaskBits Bit(int layer) {
        return layer >= 0 && layer < kLayerCount ? (1u << static_cast<unsigned>(layer)) : 0u;
    }
    static constexpr bool Contains(LayerMaskBits mask, int layer) { return (mask & Bit(layer)) != 0u; }
    // Restores the engine's default names (tests call it between cases).
    static void ResetNames();
};

}  // namespace hf
