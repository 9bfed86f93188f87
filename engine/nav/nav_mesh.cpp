#include "engine/nav/nav_mesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace ll {

namespace {
constexpr int kMaxPathPolys = 256;

// Recast's intermediate products, freed on every way out.
struct BuildScratch {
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
}  // namespace

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() { Clear(); }

void NavMesh::Clear() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
    query_ = nullptr;
    mesh_ = nullptr;
}

int NavMesh::PolygonCount() const {
    if (!mesh_) return 0;
    int n = 0;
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
    Clear();
    settings_ = s;
    const int nverts = static_cast<int>(vertices.size());
    const int ntris = static_cast<int>(indices.size() / 3);
    if (nverts == 0 || ntris == 0) {
        Log::Warning("Navigation mesh: no static geometry, agents will stand still");
        return false;
    }
    for (int i = 0; i < ntris * 3; ++i)
        if (indices[i] < 0 || indices[i] >= nverts) {
            Log::Error("Navigation mesh: triangle index out of range, mesh not built");
            return false;
        }
    if (!(s.cellSize > 0.005f) || !(s.cellHeight > 0.005f) || !(s.agentRadius >= 0) || !(s.agentHeight > 0)) {
        Log::Error("Navigation mesh: bad settings, mesh not built");
        return false;
    }

    const float* verts = &vertices[0].x;
    rcContext ctx(false);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch * 1;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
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
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, indices.data(), ntris, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nverts, indices.data(), areas.data(), ntris, *b.solid, cfg.walkableClimb))
        return fail("rasterising");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.solid);

    b.chf = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.solid, *b.chf)) return fail("compacting");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf)) return fail("eroding");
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
    mesh_ = dtAllocNavMesh();
    if (dtStatusFailed(mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        Clear();
        return false;
    }
    query_ = dtAllocNavMeshQuery();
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
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &extents.x, &filter, &ref, nearest)) || !ref) return false;
    onMesh = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

bool NavMesh::FindPath(Vec3 a, Vec3 b, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!query_) return false;
    dtQueryFilter filter;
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
    if (path[npath - 1] != endRef) query_->closestPointOnPoly(path[npath - 1], end, end, nullptr);
    float straight[kMaxPathPolys * 3];
    int nstraight = 0;
    query_->findStraightPath(start, end, path, npath, straight, nullptr, nullptr, &nstraight, kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i) corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return nstraight > 0;
}

}  // namespace ll
