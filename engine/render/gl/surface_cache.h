#pragma once
// The surface images kept on disk between runs (build_cache.h), one file per texture size, made
// again by each new build of the game.
#include <vector>

#include "engine/render/gl/surface_texture.h"

namespace ll {

// Every surface's images at `size` (albedo, relief, roughness), or empty when there is no good file.
std::vector<SurfaceImages> LoadSurfaceSet(int size);
void StoreSurfaceSet(int size, const std::vector<SurfaceImages>& set);
// The name of the file for `size` in the cache folder (for tests).
const char* SurfaceCacheFileName(int size);

}  // namespace ll
