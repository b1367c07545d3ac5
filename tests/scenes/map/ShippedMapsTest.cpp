// The shipped maps as a player first meets them: no surface is a test pattern, the hero's
// teammates stand outside the first view, and nobody starts on a medkit or a pickup.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/core/Core.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/map/MapFeatures.h"
#include "scenes/map/MapLayout.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

struct ShippedMap {
    std::string file;
    MapLayout layout;
};

std::vector<ShippedMap> ShippedMaps() {
    namespace fs = std::filesystem;
    std::vector<ShippedMap> maps;
    for (const auto& entry : fs::directory_iterator(fs::path(HEROFRONT_CONTENT_DIR) / "maps")) {
        if (entry.path().extension() != ".json") continue;
        ShippedMap m{entry.path().filename().string(), {}};
        std::string error;
        EXPECT_TRUE(MapLayout::Load(entry.path().string(), m.layout, error)) << error;
        maps.push_back(std::move(m));
    }
    EXPECT_GE(maps.size(), 5u);
    return maps;
}

class ShippedMapsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
};

TEST_F(ShippedMapsTest, NoMapUsesACheckerboardTexture) {
    for (const ShippedMap& m : ShippedMaps()) {
        SCOPED_TRACE(m.file);
        Scene* built = nullptr;
        Load([&](Scene& s) {
            const BuiltMap map = MapBuilder::Build(s, m.layout);
            MapFeatures::BuildGrass(s, m.layout, *map.geometry);
            MapFeatures::BuildMedkits(s, m.layout, *map.geometry);
            MapFeatures::BuildPickups(s, m.layout, *map.geometry);
            MapFeatures::BuildZone(s, m.layout, *map.geometry);
            MapFeatures::BuildTrack(s, m.layout, *map.geometry);
            built = &s;
        });
        ASSERT_NE(built, nullptr);
        int renderers = 0;
        for (GameObject* root : built->GetRootGameObjects()) {
            for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true)) {
                ++renderers;
                if (!r->material) continue;  // plain grey
                EXPECT_NE(r->material->texture, ProceduralTexture::Checker) << r->gameObject().name() << " is a checkerboard";
            }
        }
        EXPECT_GT(renderers, 0);
    }
}

// The hero's camera at "FIGHT!": at the player start, 1.6 above it, looking along +z with a
// vertical field of view of 60 degrees; 21:9 is the widest screen the game lays out for.
struct FirstView {
    Vector3 eye;
    float tanHalfV = std::tan(glm::radians(30.0f));
    float tanHalfH = std::tan(glm::radians(30.0f)) * 21.0f / 9.0f;

    bool Sees(const Vector3& p) const {
        const Vector3 d = p - eye;
        if (d.z <= 0.1f) return false;
        return std::abs(d.x) <= d.z * tanHalfH && std::abs(d.y) <= d.z * tanHalfV;
    }
    // Any corner of a standing body (0.8 wide, 1.9 tall) at `feet`.
    bool SeesBody(const Vector3& feet) const {
        for (const float x : {-0.4f, 0.4f}) {
            for (const float y : {0.0f, 1.9f}) {
                for (const float z : {-0.4f, 0.4f}) {
                    if (Sees(feet + Vector3(x, y, z))) return true;
                }
            }
        }
        return false;
    }
};

TEST(ShippedMapsSpawnTest, TeammatesStartOutsideTheHerosFirstView) {
    int checked = 0;
    for (const ShippedMap& m : ShippedMaps()) {
        SCOPED_TRACE(m.file);
        const auto& start = m.layout.Points("player_start");
        if (start.empty()) continue;
        const FirstView view{start[0] + Vector3(0.0f, 1.6f, 0.0f)};
        // The blue side's bots are the hero's team; the tutorial's waves are its opponents.
        for (const Vector3& p : m.layout.Points("blue_spawn")) {
            ++checked;
            EXPECT_FALSE(view.SeesBody(p)) << "a teammate at (" << p.x << ", " << p.z << ") stands in the first view";
        }
    }
    EXPECT_GT(checked, 10);
}

TEST(ShippedMapsSpawnTest, SpawnsViewTheFirstViewCheck) {
    // The check itself: a bot 5 units ahead and 3 aside is seen, one abeam or behind is not.
    const FirstView view{Vector3(0.0f, 1.6f, 0.0f)};
    EXPECT_TRUE(view.SeesBody({3.0f, 0.0f, 5.5f}));
    EXPECT_TRUE(view.SeesBody({-8.0f, 0.0f, 12.0f}));
    EXPECT_FALSE(view.SeesBody({6.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(view.SeesBody({-4.0f, 0.0f, -2.5f}));
}

// How far the footprint of a medkit or pickup spawner lies from a point, on the ground.
float ToFootprint(const Vector3& p, const Vector3& center, const Vector2& half) {
    const float dx = std::max(0.0f, std::abs(p.x - center.x) - half.x);
    const float dz = std::max(0.0f, std::abs(p.z - center.z) - half.y);
    return std::sqrt(dx * dx + dz * dz);
}

TEST(ShippedMapsSpawnTest, NobodyStartsOnAMedkitOrAPickup) {
    // The hero's start keeps pads out of the lower part of the first view; a bot's spawn keeps
    // them clear of its body.
    constexpr float kHeroClear = 6.0f;
    constexpr float kBotClear = 1.5f;
    constexpr float kPickupHalf = 0.7f;  // the pickup's plinth
    for (const ShippedMap& m : ShippedMaps()) {
        SCOPED_TRACE(m.file);
        struct Pad {
            Vector3 center;
            Vector2 half;
            const char* what;
        };
        std::vector<Pad> pads;
        for (const MapMedkit& k : m.layout.medkits) pads.push_back({k.position, {k.size.x * 0.5f, k.size.z * 0.5f}, "medkit"});
        for (const MapPickup& p : m.layout.pickups) pads.push_back({p.position, {kPickupHalf, kPickupHalf}, "pickup"});
        for (const auto& [set, list] : m.layout.points) {
            const bool hero = set == "player_start";
            if (!hero && set != "red_spawn" && set != "blue_spawn" && set != "spawn") continue;
            for (const Vector3& p : list) {
                for (const Pad& pad : pads) {
                    EXPECT_GE(ToFootprint(p, pad.center, pad.half), hero ? kHeroClear : kBotClear)
                        << set << " (" << p.x << ", " << p.z << ") is on a " << pad.what << " at (" << pad.center.x
                        << ", " << pad.center.z << ")";
                }
            }
        }
    }
}

}  // namespace
}  // namespace hf::testing
