/*
 * Follows a navigation mesh through its disk cache: built on the first load of a map, read back on
 * the next, and rebuilt when the settings differ or the file is unusable. The fixture points the
 * persistent data path at a temporary folder, and LoadFloor loads the same simple map again and
 * again. The tests judge the outcome by log lines and by the files left in the cache folder, as a
 * built and a loaded mesh look alike from outside.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <recastnavigation/DetourAlloc.h>

#include "platform/core/Log.h"
#include "platform/device/Screen.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/nav/NavigationService.h"
#include "platform/nav/detour/NavMeshCache.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsService.h"
#include "platform/storage/TempFolder.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

namespace fs = std::filesystem;

class NavMeshCacheTest : public EngineFixture {
protected:
    // The path is redirected before the services are added and before a scene loads, so the cache
    // files land in the temporary folder.
    void SetUp() override {
        EngineFixture::SetUp();
        previous_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(data_.path());
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
    // The engine is taken down while the path still points at the temporary folder; only then is
    // the old path restored.
    void TearDown() override {
        EngineFixture::TearDown();
        Application::SetPersistentDataPath(previous_);
    }
    // A 20 x 20 floor; `cell` is the build's voxel size.
    void LoadFloor(float cell = 0.2f) {
        // The floor is 1 thick and centred at y = -0.5, which puts its walkable top at y = 0. The
        // cell size is set while the scene is being built, before its mesh is made.
        Load([cell](Scene& s) {
            GameObject& floor = s.CreateGameObject("Floor");
            floor.transform().SetPosition(Vector3(0, -0.5f, 0));
            floor.AddComponent<BoxCollider>(Vector3(20, 1, 20));
            NavMeshWorld::Of(s).settings().cellSize = cell;
        });
    }
    std::string folder() const { return data_.path() + "/navmesh"; }
    // The mesh files in the cache folder, and the files set aside there.
    int Count(const std::string& ending) const {
        // Matches `ending` anywhere in the name, which lets ".broken-" be found with more text
        // after it. A folder not yet created counts as empty, where the iterator would throw.
        int n = 0;
        if (!fs::exists(folder())) return 0;
        for (const auto& e : fs::directory_iterator(folder())) {
            const std::string name = e.path().filename().string();
            if (name.find(ending) != std::string::npos) ++n;
        }
        return n;
    }
    // Returns the first file whose extension is exactly ".navmesh", or an empty string. The folder
    // must exist.
    std::string OnlyMeshFile() const {
        for (const auto& e : fs::directory_iterator(folder())) {
            if (e.path().extension() == ".navmesh") return e.path().string();
        }
        return {};
    }
    bool Built() { return NavMeshWorld::Of(*SceneManager::GetActiveScene()).isBuilt(); }

    TempFolder data_;
    std::string previous_;
};

TEST_F(NavMeshCacheTest, AMapsMeshIsBuiltOnceThenLoadedAndRebuiltWhenTheSettingsChange) {
    LogCapture log;
    LoadFloor();
    EXPECT_TRUE(Built());
    EXPECT_EQ(log.Count("NavMesh built in"), 1);
    EXPECT_EQ(Count(".navmesh"), 1);

    LoadFloor();
    EXPECT_TRUE(Built());
    EXPECT_EQ(log.Count("NavMesh loaded from the cache"), 1);
    // Still one build in total, so the second load did not build and then also load.
    EXPECT_EQ(log.Count("NavMesh built in"), 1);

    LoadFloor(0.25f);  // other settings: another key, another build
    EXPECT_TRUE(Built());
    EXPECT_EQ(log.Count("NavMesh built in"), 2);
    // The mesh for the first settings stays on disk beside the new one.
    EXPECT_EQ(Count(".navmesh"), 2);
    EXPECT_EQ(log.Count("damaged"), 0);
}

TEST_F(NavMeshCacheTest, ADamagedCacheFileIsSetAsideWithALogLineAndTheMeshRebuilt) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    // Each row spoils the file in its own way, from an empty file to one that is well framed but
    // holds no mesh.
    const Case cases[] = {
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }},
        {"cut short", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
        {"a byte flipped", [](const std::string& p) {
             std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(static_cast<std::streamoff>(fs::file_size(p) / 2));
             f.put('\x5a');
         }},
        {"not a mesh file", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << "hello"; }},
        // Framed and summed as the cache writes it, but nothing Detour can read.
        {"refused by Detour", [](const std::string& p) {
             const std::string name = fs::path(p).stem().string();
             // The file name is the cache key in hexadecimal, so storing under the parsed key
             // replaces the very file the next load will look for.
             const uint64_t key = std::stoull(name, nullptr, 16);
             nav::NavMeshData junk;
             junk.size = 64;
             junk.data = static_cast<unsigned char*>(dtAlloc(64, DT_ALLOC_PERM));
             for (int i = 0; i < 64; ++i) junk.data[i] = static_cast<unsigned char>(i);
             nav::NavMeshCache(fs::path(p).parent_path().string()).Store(key, junk);
             // The buffer came from dtAlloc, so it goes back through Detour's own dtFree once
             // Store is done with it.
             dtFree(junk.data);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with an empty cache; a file set aside by an earlier case would
        // otherwise raise the ".broken-" count.
        fs::remove_all(folder());
        LogCapture log;
        LoadFloor();
        const std::string path = OnlyMeshFile();
        ASSERT_FALSE(path.empty());
        const auto good = fs::file_size(path);
        c.damage(path);

        LoadFloor();
        EXPECT_TRUE(Built());
        EXPECT_EQ(log.Count("is damaged"), 1);
        // One build from the first load and one after the damage.
        EXPECT_EQ(log.Count("NavMesh built in"), 2);
        EXPECT_EQ(Count(".broken-"), 1);  // kept, not lost
        // The rebuilt mesh is filed again and loads at the next start.
        EXPECT_EQ(fs::file_size(path), good);
        LoadFloor();
        // Only the third load reads the cache. Had the damaged file been accepted, the count would
        // be 2.
        EXPECT_EQ(log.Count("NavMesh loaded from the cache"), 1);
    }
}

}  // namespace
}  // namespace hf::testing
