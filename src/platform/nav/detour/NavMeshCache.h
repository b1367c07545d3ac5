#pragma once
// Built navigation meshes kept in the data folder, so a map's mesh is built once rather than at
// every start. Internal to the navigation layer.
//
// A mesh is filed under a key made from everything its build reads: the triangles collected from
// the scene (which come from the map file) and the build settings. Change either and the key
// changes, so the old file is simply not found and the mesh is built afresh. A file under the
// right name whose content does not check out (short, wrong key, wrong checksum, refused by
// Detour) is set aside with a log line and the mesh rebuilt.
//
// File "<folder>/<key as 16 hex digits>.navmesh": "HFNAVMESH1\n", then the key, the polygon
// count, the data size, the data and the FNV-1a 64 checksum of the data, numbers little-endian.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/detour/RecastBuilder.h"

namespace hf::nav {

class NavMeshCache {
public:
    // `folder` empty: nothing is cached.
    explicit NavMeshCache(std::string folder);

    static uint64_t KeyOf(const std::vector<float>& vertices, const std::vector<int>& indices,
                          const NavMeshSettings& settings);
    std::string PathOf(uint64_t key) const;

    // The stored mesh for `key` (data dtAlloc'ed, for the Detour mesh to take over), or nothing
    // when none is stored or the stored one is damaged (then it is set aside).
    std::optional<NavMeshData> Load(uint64_t key) const;
    // Stores a copy of the built mesh; a failure only costs the next start a build.
    void Store(uint64_t key, const NavMeshData& data) const;
    // The file Load found unusable has been refused by Detour too: set it aside.
    void Discard(uint64_t key, const std::string& why) const;

private:
    std::string folder_;
};

}  // namespace hf::nav
