/*
 * Turns triangles into a Detour navigation mesh and answers nearest-point and path queries on it.
 * A build hashes its input, tries the disk cache under that key, and runs the Recast steps only
 * when no good file is found. Cached and fresh tile data both enter through one gate, Adopt, which
 * checks the bytes, copies them and creates the mesh and its query object. Any failure leaves no
 * mesh, and the queries then return false.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/render/build_cache.h"

namespace ll {

namespace {
// Caps both the polygons and the corners in FindPath's stack buffers, so a longer route is cut off
// there.
constexpr int kMaxPathPolys = 256;
// Bumped whenever the build below changes what it makes from the same triangles and settings.
constexpr uint32_t kNavFileVersion = 1;

// Recast's intermediate products, freed on every way out.
struct BuildScratch {
    // Recast's free functions accept null, so a return after any step releases just what was
    // allocated by then.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};
// Recast's build of Detour's tile data from checked triangles and settings; false (logged) when
// nothing walkable came out.
bool MakeTileData(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& s,
                  std::vector<uint8_t>& out) {
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(indices.size() / 3);
    // Recast reads the vertices as packed x, y, z floats, so Vec3 must stay exactly three floats.
    // The vector must not be empty, which Build checks first.
    const float* verts = &vertices[0].x;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in whole cells, and the rounding leans against the agent: with cells of
    // 0.2, a height of 1.7 becomes 9 cells (8.5 up), a climb of 0.5 becomes 2 (2.5 down) and a
    // radius of 0.3 becomes 2 (1.5 up).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Twelve world units in cells, 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas count cells: isolated regions under 64 cells are dropped, and those under 400 are
    // merged into a neighbour where possible. At a cell size of 0.25, 64 cells cover 4 square
    // units.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch * 1;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, so a huge grid cannot overflow int and slip under the limit. The
    // product is what counts: 5000 by 3000 cells still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL) {
        Log::Error("Navigation mesh: level too large for the cell size, mesh not built");
        return false;
    }

    auto fail = [](const char* step) {
        Log::Error(std::string("Navigation mesh: ") + step + " failed, mesh not built");
        return false;
    };
    if (cfg.width <= 0 || cfg.height <= 0) return fail("sizing the level");
    BuildScratch b;
    b.solid = rcAllocHeightfield();
    if (!rcCreateHeightfield(&ctx, *b.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return fail("the height field");
    // Zero means not walkable; the marking step changes only triangles within the slope limit.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, indices.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *b.solid, cfg.walkableClimb))
        return fail("rasterising");
    // This filter must come before the ledge filter, because it can make spans walkable again that
    // the ledge filter has ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf)) return fail("compacting");
    // Pulls the walkable area back from walls and drops by the agent's radius, so a path for the
    // agent's centre leaves room for its body.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return fail("eroding");
    // The region step grows its regions from this distance field, so it has to exist first.
    if (!rcBuildDistanceField(&ctx, *b.chf)) return fail("the distance field");
    if (!rcBuildRegions(&ctx, *b.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");
    b.cset = rcAllocContourSet();
    if (!rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset)) return fail("contours");
    b.pmesh = rcAllocPolyMesh();
    if (!rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh)) return fail("polygons");
    b.dmesh = rcAllocPolyMeshDetail();
    if (!rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *b.dmesh))
        return fail("detail");
    if (b.pmesh->npolys == 0) {
        Log::Warning("Navigation mesh: nothing walkable in the level");
        return false;
    }
    // The flag must not be zero: the default dtQueryFilter used by the queries below passes only
    // polygons that share a flag with it.
    for (int i = 0; i < b.pmesh->npolys; ++i) {
        if (b.pmesh->areas[i] == RC_WALKABLE_AREA) b.pmesh->areas[i] = 0;
        b.pmesh->flags[i] = 1;
    }

    dtNavMeshCreateParams params{};
    params.verts = b.pmesh->verts;
    params.vertCount = b.pmesh->nverts;
    params.polys = b.pmesh->polys;
    params.polyAreas = b.pmesh->areas;
    params.polyFlags = b.pmesh->flags;
    params.polyCount = b.pmesh->npolys;
    params.nvp = b.pmesh->nvp;
    params.detailMeshes = b.dmesh->meshes;
    params.detailVerts = b.dmesh->verts;
    params.detailVertsCount = b.dmesh->nverts;
    params.detailTris = b.dmesh->tris;
    params.detailTriCount = b.dmesh->ntris;
    // Detour takes these three in world units, not in the cell counts used for Recast above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, b.pmesh->bmin);
    rcVcopy(params.bmax, b.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Log::Error("Navigation mesh: Detour could not take the mesh");
        return false;
    }
    // Detour allocated the buffer, so it has to go back through dtFree once the bytes are copied.
    out.assign(data, data + dataSize);
    dtFree(data);
    return true;
}

// The size Detour's tile data of this header must have (as dtCreateNavMeshData lays it out):
// a cached file is only handed to Detour when its counts and its length agree.
size_t TileDataSize(const dtMeshHeader& h) {
    // Rounds up to a multiple of four: 5 gives 8, and 8 stays 8.
    auto align4 = [](size_t n) { return (n + 3) & ~size_t(3); };
    // A negative count would turn into a huge size_t. The 0 returned instead never matches, since
    // Adopt has already turned away anything shorter than a header.
    if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
        h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0)
        return 0;
    return align4(sizeof(dtMeshHeader)) + align4(sizeof(float) * 3 * size_t(h.vertCount)) +
           align4(sizeof(dtPoly) * size_t(h.polyCount)) + align4(sizeof(dtLink) * size_t(h.maxLinkCount)) +
           align4(sizeof(dtPolyDetail) * size_t(h.detailMeshCount)) +
           align4(sizeof(float) * 3 * size_t(h.detailVertCount)) + align4(4 * size_t(h.detailTriCount)) +
           align4(sizeof(dtBVNode) * size_t(h.bvNodeCount)) +
           align4(sizeof(dtOffMeshConnection) * size_t(h.offMeshConCount));
}

// What the mesh is made from: the triangles and every setting, hashed twice with other seeds
// (one names the file, the other is kept in it and compared).
struct NavInputKey {
    uint64_t name = 0, check = 0;
};

NavInputKey KeyFor(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& s) {
    // A new setting that affects the mesh must be added to this list, or changing it would bring
    // back the old cached mesh.
    const float fields[] = {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight};
    NavInputKey k;
    // The first pass fills name, which is still zero, and the second fills check. Setting the
    // lowest bit makes name nonzero, which steers the second pass, and keeps check from ever being
    // zero, which Build relies on.
    for (uint64_t seed : {uint64_t{0x6e6176}, uint64_t{0x4b6579}}) {
        uint64_t h = HashBytes(vertices.data(), vertices.size() * sizeof(Vec3), seed);
        h = HashMix(h, HashBytes(indices.data(), indices.size() * sizeof(int), seed));
        h = HashMix(h, HashBytes(fields, sizeof fields, seed));
        (k.name ? k.check : k.name) = h | 1;
    }
    return k;
}

CacheFileId NavFileId(const NavInputKey& k) {
    char name[40];
    // Always 24 characters and the terminator, well inside the buffer.
    std::snprintf(name, sizeof name, "nav-%016llx.bin", static_cast<unsigned long long>(k.name));
    return {name, kNavFileVersion, k.name};
}

}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    // The query object refers to the mesh, so it goes first. Resetting the pointers lets Clear run
    // again without a double free.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

int NavMesh::PolygonCount() const {
    if (!mesh_) return 0;
    int n = 0;
    // The const pointer selects Detour's public getTile overload; the non-const one is private.
    const dtNavMesh* m = mesh_;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

bool NavMesh::BuildFromScene(const Scene& scene, const NavMeshSettings& settings) {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    for (Collider* c : scene.FindComponents<Collider>())
        if (c->Enabled() && c->IsStatic()) c->AppendTriangles(vertices, indices);
    return Build(vertices, indices, settings);
}

bool NavMesh::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices, const NavMeshSettings& s) {
    // The old mesh goes before any check, so a failed build leaves none rather than an outdated
    // one.
    Clear();
    settings_ = s;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(indices.size() / 3);
    if (nverts == 0 || ntris == 0) {
        Log::Warning("Navigation mesh: no static geometry, agents will stand still");
        return false;
    }
    // Counts whole triangles only: of 7 indices, 6 are checked and the last is ignored.
    for (int i = 0; i < ntris * 3; ++i)
        if (indices[i] < 0 || indices[i] >= nverts) {
            Log::Error("Navigation mesh: triangle index out of range, mesh not built");
            return false;
        }
    // Written as negated comparisons so that NaN is refused too, since every comparison with it is
    // false.
    if (!(s.cellSize > 0.005f) || !(s.cellHeight > 0.005f) || !(s.agentRadius >= 0) || !(s.agentHeight > 0)) {
        Log::Error("Navigation mesh: bad settings, mesh not built");
        return false;
    }

    // The same triangles and settings always make the same mesh: a scene's is kept on disk.
    const NavInputKey key = KeyFor(vertices, indices, s);
    const CacheFileId id = NavFileId(key);
    if (const auto payload = ReadCacheFile(id)) {
        // Stays zero when the payload is too short, and key.check never is, so the comparison
        // fails before the size subtraction below could wrap around.
        uint64_t check = 0;
        if (payload->size() > sizeof check) std::memcpy(&check, payload->data(), sizeof check);
        if (check == key.check && Adopt(payload->data() + sizeof check, payload->size() - sizeof check)) return true;
        Log::Info("The cached navigation mesh " + id.name + " does not hold a good mesh; it is built again");
    }
    std::vector<uint8_t> tile;
    if (!MakeTileData(vertices, indices, s, tile)) return false;
    if (!Adopt(tile.data(), tile.size())) {
        Log::Error("Navigation mesh: Detour could not take the mesh");
        return false;
    }
    // The file holds the check hash followed by the tile bytes. It is written only after Adopt
    // took the tile, and Adopt links its own copy, so these bytes are still unlinked.
    std::vector<uint8_t> payload(sizeof key.check + tile.size());
    std::memcpy(payload.data(), &key.check, sizeof key.check);
    std::memcpy(payload.data() + sizeof key.check, tile.data(), tile.size());
    WriteCacheFile(id, payload);
    return true;
}

bool NavMesh::Adopt(const uint8_t* tile, size_t size) {
    Clear();
    dtMeshHeader header;
    if (size < sizeof header) return false;
    std::memcpy(&header, tile, sizeof header);
    // The exact length match keeps the polygon reads below inside the buffer.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || TileDataSize(header) != size)
        return false;
    // Every polygon's corners lie in the tile's vertices (Detour takes them on trust).
    const size_t polysAt = ((sizeof(dtMeshHeader) + 3) & ~size_t(3)) + ((sizeof(float) * 3 * size_t(header.vertCount) + 3) & ~size_t(3));
    for (int i = 0; i < header.polyCount; ++i) {
        dtPoly poly;
        // Copied out because the byte buffer need not be aligned for a dtPoly.
        std::memcpy(&poly, tile + polysAt + i * sizeof(dtPoly), sizeof poly);
        // Checked before the loop, as verts has only that many entries.
        if (poly.vertCount > DT_VERTS_PER_POLYGON) return false;
        for (int j = 0; j < poly.vertCount; ++j)
            if (poly.verts[j] >= header.vertCount) return false;
    }
    // Detour links the tile in place and frees it with its own allocator.
    auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(size), DT_ALLOC_PERM));
    if (!data) return false;
    std::memcpy(data, tile, size);
    mesh_ = dtAllocNavMesh();
    // A failed init does not take over the data, so it is freed here. After success the mesh owns
    // it, and the later failure needs only Clear.
    if (dtStatusFailed(mesh_->init(data, static_cast<int>(size), DT_TILE_FREE_DATA))) {
        dtFree(data);
        Clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    // The limit on search nodes; a search that runs out of them gives a partial path.
    if (dtStatusFailed(query_->init(mesh_, 2048))) {
        Clear();
        return false;
    }
    return true;
}

bool NavMesh::ClosestPoint(Vec3 p, Vec3& onMesh, Vec3 extents) const {
    if (!query_) return false;
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    // With nothing inside the box the call still succeeds but leaves ref at zero, so both are
    // tested. On failure onMesh is left untouched.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter, &ref, nearest)) || !ref) return false;
    onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::FindPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    dtQueryFilter filter;
    // Half sizes of the search box: an end point may be up to 1 unit off the mesh sideways and 2
    // up or down.
    const float ext[3] = {1.0f, 2.0f, 1.0f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&a.x, ext, &filter, &startRef, start);
    query_->findNearestPoly(&b.x, ext, &filter, &endRef, end);
    if (!startRef || !endRef) return false;
    dtPolyRef path[kMaxPathPolys];
    int npath = 0;
    query_->findPath(startRef, endRef, start, end, &filter, path, &npath, kMaxPathPolys);
    if (npath == 0) return false;
    // When the goal cannot be reached, the path stops at the polygon nearest to it, and the end is
    // moved onto that one. A true result therefore does not mean b was reached; the last corner
    // shows how far the path gets.
    if (path[npath - 1] != endRef) query_->closestPointOnPoly(path[npath - 1], end, end, nullptr);
    float straight[kMaxPathPolys * 3];
    int nstraight = 0;
    // Pulls the polygon corridor tight into corner points, starting with the snapped start itself.
    query_->findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return nstraight > 0;
}

}  // namespace ll
