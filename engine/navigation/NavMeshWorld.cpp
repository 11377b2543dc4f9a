/*
 * Turns triangles into Detour mesh data with Recast and owns the one mesh and query that agents
 * and point samples use. Build is Bake followed by Load: Bake works on its arguments alone and
 * returns plain bytes, while Load checks such bytes, fresh or from a file, and installs them.
 * Clear runs at the start of both Build and Load, so a failure leaves no mesh rather than the old
 * one. It also raises the generation, which tells agents that their polygon references are void.
 */
#include "engine/navigation/NavMeshWorld.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Bake stores this bit in every polygon and Filter asks for it, so changing it makes meshes baked
// earlier impassable.
constexpr unsigned short kWalkableFlag = 1;

// Frees Recast's intermediate results when the build ends, whichever way it ends.
struct RecastParts {
    // Each stage feeds the next: solid voxel spans, open space above them, region outlines, convex
    // polygons, and height detail for those polygons.
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* polys = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

// The size a tile's header says its data has, laid out as Detour reads it; -1 for a negative count.
long long TileSize(const dtMeshHeader& header) {
    const int counts[] = {header.vertCount,       header.polyCount,       header.maxLinkCount,
                          header.detailMeshCount, header.detailVertCount, header.detailTriCount,
                          header.bvNodeCount,     header.offMeshConCount};
    // A negative count could cancel out one that is too large and still give the right sum.
    if (std::any_of(std::begin(counts), std::end(counts), [](int count) { return count < 0; })) {
        return -1;
    }
    // Detour starts each section on a multiple of four bytes: 13 becomes 16, and 16 stays.
    auto aligned = [](long long bytes) {
        return (bytes + 3) / 4 * 4;
    };
    // The products are taken in 64 bits, since a count near the int limit times a struct size
    // would overflow 32.
    return aligned(sizeof(dtMeshHeader)) + aligned(sizeof(float) * 3LL * header.vertCount) +
           aligned(static_cast<long long>(sizeof(dtPoly)) * header.polyCount) +
           aligned(static_cast<long long>(sizeof(dtLink)) * header.maxLinkCount) +
           aligned(static_cast<long long>(sizeof(dtPolyDetail)) * header.detailMeshCount) +
           aligned(sizeof(float) * 3LL * header.detailVertCount) + aligned(4LL * header.detailTriCount) +
           aligned(static_cast<long long>(sizeof(dtBVNode)) * header.bvNodeCount) +
           aligned(static_cast<long long>(sizeof(dtOffMeshConnection)) * header.offMeshConCount);
}

} // namespace

// Detour allocated the object, so Detour has to free it. The body is here because the header only
// forward-declares the type.
void NavMeshWorld::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}

void NavMeshWorld::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

// The query is allocated once and initialised again for each mesh that is loaded; until then
// Query() hides it.
NavMeshWorld::NavMeshWorld(Engine&)
    : query_(dtAllocNavMeshQuery()), filter_(std::make_unique<dtQueryFilter>()) {}

NavMeshWorld::~NavMeshWorld() = default;

NavMeshWorld& NavMeshWorld::Get() {
    return Engine::Current()->GetService<NavMeshWorld>();
}

void NavMeshWorld::Clear() {
    // query_ still points at the freed mesh after this, so use Query(), which returns null while
    // there is no mesh.
    mesh_.reset();
    ++generation_;
}

bool NavMeshWorld::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
    // Done before baking so that a failed bake leaves no old mesh. Load clears again, so the
    // generation may rise by two; agents compare it only for equality.
    Clear();
    const std::vector<unsigned char> data = Bake(input, settings);
    return !data.empty() && Load(data, settings);
}

std::vector<unsigned char> NavMeshWorld::Bake(const NavMeshBuildInput& input,
                                              const NavMeshBuildSettings& settings) {
    const int vertexCount = static_cast<int>(input.vertices.size());
    // Indices left over after the last full triangle are ignored: 7 indices make 2 triangles.
    const int triangleCount = static_cast<int>(input.indices.size() / 3);
    // Recast reads vertices by index without checking, so one bad index would read outside the
    // array.
    for (int index : input.indices) {
        if (index < 0 || index >= vertexCount) {
            Log::Format(LogLevel::Error, "NavMesh: triangle index {} is outside the {} vertices", index,
                        vertexCount);
            return {};
        }
    }
    // Has to come before vertices[0] is touched. With at least one triangle, the index check above
    // has shown that the vertices are not empty.
    if (triangleCount == 0) {
        Log::Warning("NavMesh: no geometry to build from");
        return {};
    }
    // Recast wants packed x, y, z floats, so Vector3 must hold just these three.
    const float* vertices = &input.vertices[0].x;
    const int* triangles = input.indices.data();

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentSlope;
    // Sizes become whole cells, rounded to the strict side: headroom and radius up, climb down.
    // With the defaults, 2.0 / 0.1 gives 20 cells, 0.4 / 0.1 gives 4, and 0.5 / 0.1666 is just
    // over 3 and gives 4, about 0.67 units from walls.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Region areas count cells: an isolated patch under 64 cells, about 1.8 square units at the
    // default cell size, is dropped, and regions under 400 are merged into neighbours where
    // possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    // Detour's polygons hold at most six vertices, so a larger number would make
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = 6.0f * config.cs;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    rcContext context(false);
    RecastParts parts;
    // Zero is Recast's unwalkable area, and only triangles within the slope limit are marked
    // otherwise. Steep ones are still rasterized, so they block the way as walls.
    std::vector<unsigned char> areas(triangleCount, 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount, triangles,
                            triangleCount, areas.data());
    // The chain stops at the first stage that fails, as each one reads the result of the one
    // before. Erosion comes before the regions so that the finished mesh keeps the agent's radius
    // from walls and an agent can be treated as a point.
    const bool built =
        rcCreateHeightfield(&context, *parts.solid, config.width, config.height, config.bmin, config.bmax,
                            config.cs, config.ch) &&
        rcRasterizeTriangles(&context, vertices, vertexCount, triangles, areas.data(), triangleCount,
                             *parts.solid, config.walkableClimb) &&
        [&] {
            // These filters return nothing, so the lambda lets them join the chain. The first may
            // make low obstacles walkable, so it runs before the two that take walkable spans
            // away.
            rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *parts.solid);
            rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *parts.solid);
            rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *parts.solid);
            return true;
        }() &&
        rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *parts.solid,
                                  *parts.compact) &&
        rcErodeWalkableArea(&context, config.walkableRadius, *parts.compact) &&
        rcBuildDistanceField(&context, *parts.compact) &&
        rcBuildRegions(&context, *parts.compact, 0, config.minRegionArea, config.mergeRegionArea) &&
        rcBuildContours(&context, *parts.compact, config.maxSimplificationError, config.maxEdgeLen,
                        *parts.contours) &&
        rcBuildPolyMesh(&context, *parts.contours, config.maxVertsPerPoly, *parts.polys) &&
        rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, config.detailSampleDist,
                              config.detailSampleMaxError, *parts.detail);
    if (!built || parts.polys->npolys == 0) {
        Log::Warning("NavMesh: the geometry has no walkable surface");
        return {};
    }
    // Polygons without a flag would pass no filter. Area 0 corresponds to the lowest bit of an
    // area mask, the one Filter tests.
    for (int i = 0; i < parts.polys->npolys; ++i) {
        parts.polys->flags[i] = kWalkableFlag;
        parts.polys->areas[i] = 0;
    }

    dtNavMeshCreateParams params{};
    // These pointers lead into parts, which must therefore outlive dtCreateNavMeshData.
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    // Detour takes these in world units, unlike the cell counts in config.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        Log::Warning("NavMesh: the walkable surface is too large for one mesh");
        return {};
    }
    // Detour allocated the buffer, so it is copied into the vector and given back with dtFree.
    std::vector<unsigned char> baked(data, data + size);
    dtFree(data);
    return baked;
}

bool NavMeshWorld::Load(const std::vector<unsigned char>& data, const NavMeshBuildSettings& settings) {
    Clear();
    // Kept for AgentExtents, so the settings have to be those the mesh was baked with.
    settings_ = settings;
    // Detour trusts the counts in the header; data that does not match them is not read at all.
    dtMeshHeader header{};
    // The header is copied out because the bytes of a vector need not be read in place as a
    // struct; shorter data leaves it zeroed and is refused below.
    if (data.size() >= sizeof(header)) {
        std::copy_n(data.begin(), sizeof(header), reinterpret_cast<unsigned char*>(&header));
    }
    if (data.size() < sizeof(header) || TileSize(header) != static_cast<long long>(data.size())) {
        Log::Warning("NavMesh: the baked mesh is damaged");
        return false;
    }
    // Detour owns and frees what it is given, so it gets its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    std::copy(data.begin(), data.end(), copy);
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // On success the flag hands the copy to the mesh, which frees it later. On failure the mesh
    // has not taken it, so it is freed here.
    if (dtStatusFailed(mesh->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        Log::Warning("NavMesh: Detour refused the mesh");
        return false;
    }
    // The number caps the nodes one search may use; a path search that runs out returns a partial
    // path. If init fails, the local mesh frees itself and its data.
    if (dtStatusFailed(query_->init(mesh.get(), 2048))) {
        Log::Warning("NavMesh: Detour refused a query on the mesh");
        return false;
    }
    // Set last, so Query() stays null until both mesh and query are ready.
    mesh_ = std::move(mesh);
    return true;
}

const dtQueryFilter& NavMeshWorld::Filter(int areaMask) {
    // One filter object serves all callers, so a returned reference follows the latest call's
    // mask: -1 has the lowest bit and passes the mesh, 2 lacks it and passes nothing.
    filter_->setIncludeFlags(areaMask & 1 ? kWalkableFlag : 0);
    return *filter_;
}

Vector3 NavMeshWorld::AgentExtents() const {
    // With the defaults this reaches 1 unit sideways and 2 up and down.
    return {settings_.agentRadius * 2.0f, settings_.agentHeight, settings_.agentRadius * 2.0f};
}

bool NavMeshWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = {};
    dtNavMeshQuery* query = Query();
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (query == nullptr || !(maxDistance > 0.0f)) {
        return false;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vector3 nearest;
    query->findNearestPoly(&source.x, extents, &Filter(areaMask), &ref, &nearest.x);
    // The search covers a box whose corners lie farther out than maxDistance, about 1.73 for a
    // distance of 1, so the real distance is checked again.
    if (ref == 0 || Vector3::Distance(nearest, source) > maxDistance) {
        return false;
    }
    hit = {nearest, Vector3::Distance(nearest, source), true};
    return true;
}

} // namespace engine
