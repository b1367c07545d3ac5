/*
 * Saves and reloads built navigation meshes as binary files named by a hash of their build input.
 * KeyOf yields the key that Load, Store and Discard share, and PathOf turns it into a file name.
 * Store writes the fields in the order Load takes them back, so the two must change together. A
 * load that fails at any step ends in an empty result.
 */
#include "platform/nav/detour/NavMeshCache.h"

#include <recastnavigation/DetourAlloc.h>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/Files.h"

namespace hf::nav {
namespace {

constexpr std::string_view kMagic = "HFNAVMESH1\n";
// Raise when the file layout or the builder's output changes for the same input.
constexpr uint32_t kFormat = 1;
constexpr uint64_t kBasis = 0xcbf29ce484222325ULL;
constexpr uint64_t kPrime = 0x100000001b3ULL;

// XORs each byte in before multiplying, with the product wrapping at 64 bits. Passing an earlier
// result as h chains several pieces into one hash.
uint64_t Fnv(const void* bytes, size_t size, uint64_t h = kBasis) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * kPrime;
    return h;
}

// Hashes the value's bytes as they lie in memory, so T must have no padding; 0.0f and -0.0f hash
// differently.
template <class T>
uint64_t FnvOf(const T& value, uint64_t h) {
    return Fnv(&value, sizeof value, h);
}

// Shifts the lowest byte out first whatever the machine's byte order: int32_t 258 becomes 02 01 00
// 00.
template <class T>
void Put(std::string& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * i)) & 0xff));
}

template <class T>
bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof(T)) return false;
    uint64_t v = 0;
    // Without the unsigned char step, a byte such as 0x80 could sign-extend and set all the higher
    // bits.
    for (size_t i = 0; i < sizeof(T); ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(in[i])) << (8 * i);
    value = static_cast<T>(v);
    in.remove_prefix(sizeof(T));
    return true;
}

}  // namespace

NavMeshCache::NavMeshCache(std::string folder) : folder_(std::move(folder)) {}

uint64_t NavMeshCache::KeyOf(const std::vector<float>& vertices, const std::vector<int>& indices,
                             const NavMeshSettings& s) {
    uint64_t h = FnvOf(kFormat, kBasis);
    // Each length goes in ahead of its array, so the boundary between vertices and indices is part
    // of the key.
    h = FnvOf(vertices.size(), h);
    h = Fnv(vertices.data(), vertices.size() * sizeof(float), h);
    h = FnvOf(indices.size(), h);
    h = Fnv(indices.data(), indices.size() * sizeof(int), h);
    // A setting that affects the build has to be hashed here, or changing it would still find the
    // old mesh.
    for (float f : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.cellSize, s.cellHeight}) h = FnvOf(f, h);
    return FnvOf(s.layers, h);
}

std::string NavMeshCache::PathOf(uint64_t key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
    return folder_ + "/" + name;
}

std::optional<NavMeshData> NavMeshCache::Load(uint64_t key) const {
    if (folder_.empty()) return std::nullopt;
    const std::string path = PathOf(key);
    if (!Files::Exists(path)) return std::nullopt;
    const std::optional<std::string> text = Files::ReadAllText(path);
    if (!text) return std::nullopt;
    std::string_view in(*text);
    uint64_t storedKey = 0, checksum = 0;
    int32_t polygons = 0, size = 0;
    // The order matters: size is known to be positive before it is cast. The length must match
    // exactly, so 100 data bytes need a file of 11 + 8 + 4 + 4 + 100 + 8 = 135 bytes, and extra
    // bytes at the end fail too.
    const bool framed = in.substr(0, kMagic.size()) == kMagic && (in.remove_prefix(kMagic.size()), true) &&
                        Take(in, storedKey) && Take(in, polygons) && Take(in, size) && size > 0 &&
                        in.size() == static_cast<size_t>(size) + sizeof(uint64_t);
    if (!framed || storedKey != key || polygons < 0) {
        Discard(key, framed ? "it was filed for another mesh" : "it is cut short or not a mesh file");
        return std::nullopt;
    }
    std::string_view body = in.substr(0, static_cast<size_t>(size));
    in.remove_prefix(static_cast<size_t>(size));
    Take(in, checksum);
    if (Fnv(body.data(), body.size()) != checksum) {
        Discard(key, "its checksum does not match");
        return std::nullopt;
    }
    NavMeshData data;
    data.data = static_cast<unsigned char*>(dtAlloc(body.size(), DT_ALLOC_PERM));
    // A failed allocation says nothing about the file, so it stays in place.
    if (!data.data) return std::nullopt;
    std::memcpy(data.data, body.data(), body.size());
    data.size = size;
    data.polygons = polygons;
    return data;
}

void NavMeshCache::Store(uint64_t key, const NavMeshData& data) const {
    if (folder_.empty() || !data.data || data.size <= 0) return;
    std::string out(kMagic);
    Put(out, key);
    Put(out, static_cast<int32_t>(data.polygons));
    Put(out, static_cast<int32_t>(data.size));
    out.append(reinterpret_cast<const char*>(data.data), static_cast<size_t>(data.size));
    Put(out, Fnv(data.data, static_cast<size_t>(data.size)));
    std::string error;
    if (!Files::CreateDirectories(folder_, &error) || !Files::WriteAllText(PathOf(key), out, &error)) {
        Log::Warning("NavMesh cache not written (" + error + "): the next start builds the mesh again");
    }
}

void NavMeshCache::Discard(uint64_t key, const std::string& why) const {
    const std::string path = PathOf(key);
    std::string error;
    const std::optional<std::string> aside = Files::SetAside(path, &error);
    Log::Warning("NavMesh cache " + path + " is damaged (" + why + "): " +
                 (aside ? "set aside as " + *aside : "could not be set aside (" + error + ")") + "; rebuilding");
    // Deleting is the fallback, so that the next Load does not meet the same bad file.
    if (!aside) Files::Delete(path);
}

}  // namespace hf::nav
