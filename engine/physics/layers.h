#pragma once
// Layer masks: bit n stands for layer n (0..31).
#include <cstdint>

namespace ll {

using LayerMask = uint32_t;

inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
// What a ray cast sees unless told otherwise: everything but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~(1u << kIgnoreRaycastLayer);

constexpr LayerMask LayerBit(int layer) { return (layer >= 0 && layer < 32) ? (1u << layer) : 0u; }
constexpr bool MaskHasLayer(LayerMask mask, int layer) { return (mask & LayerBit(layer)) != 0; }

}  // namespace ll
