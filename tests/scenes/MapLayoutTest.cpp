// Map layouts: what a bad file says, and that the shipped maps are playable (every point is
// free of walls, on the navigation mesh and reachable from the player's start).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "scenes/MapBuilder.h"
#include "scenes/MapLayout.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// The smallest text that Parse accepts. boxes and points must be present, as the cases below that
// leave one out show, while name, floor, sun and bots may be missing.
constexpr const char* kMinimal = R"({"boxes": [], "points": {}})";

TEST(MapLayoutTest, ABadFieldFailsTheFileWithItsName) {
    struct Case {
        const char* text;
        const char* field;
    };
    // Indexes in the expected names count from zero. In the boxes[1] case the first box is an
    // empty object and passes, so a box may leave out its fields, and the error has to name the
    // second one.
    const Case cases[] = {
        {"[1, 2]", "expected a JSON object"},
        {"{\"points\": {}}", "boxes"},
        {"{\"boxes\": []}", "points"},
        {R"({"boxes": [{"size": [1, 0, 1]}], "points": {}})", "boxes[0].size"},
        {R"({"boxes": [{}, {"position": [1, 2]}], "points": {}})", "boxes[1].position"},
        {R"({"boxes": [{"color": "red"}], "points": {}})", "boxes[0].color"},
        {R"({"boxes": [{"texture": "marble"}], "points": {}})", "boxes[0].texture"},
        {R"({"boxes": [], "points": {"roam": [[0, 0, 0], [1, "a", 2]]}})", "points.roam[1]"},
        {R"({"boxes": [], "points": {}, "floor": {"size": [-5, 5]}})", "floor.size"},
        {R"({"boxes": [], "points": {}, "sun": {"pitch": "high"}})", "sun.pitch"},
        {R"({"boxes": [], "points": {}, "bots": 0})", "bots"},
        {R"({"boxes": [], "points": {}, "bots": 2.5})", "bots"},
        {R"({"boxes": [], "points": {}, "bots": "many"})", "bots"},
        {"{\"boxes\": [", "yard.json"},
    };
    for (const Case& c : cases) {
        MapLayout layout;
        // A marker to show that the output is written only on success. If Parse cleared or filled
        // the layout before it had checked the whole text, this name would be gone after the
        // failure.
        layout.name = "untouched";
        std::string error;
        EXPECT_FALSE(MapLayout::Parse(c.text, "yard.json", layout, error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " said: " << error;
        // rfind with position 0 can match only at the very start, so this is a "begins with"
        // check. For the last case, JSON cut off in the middle, the file name is all that is
        // expected.
        EXPECT_EQ(error.rfind("yard.json", 0), 0u) << "the file comes first: " << error;
        EXPECT_EQ(layout.name, "untouched") << "a failed parse leaves the layout alone";
    }
    MapLayout ok;
    std::string error;
    EXPECT_TRUE(MapLayout::Parse(kMinimal, "m.json", ok, error)) << error;
    EXPECT_TRUE(ok.Points("roam").empty());
    // Zero means that the file gives no bot count, which is why an explicit 0 is refused in the
    // cases above.
    EXPECT_EQ(ok.bots, 0) << "no count of its own";
    ASSERT_TRUE(MapLayout::Parse(R"({"boxes": [], "points": {}, "bots": 30})", "m.json", ok, error)) << error;
    EXPECT_EQ(ok.bots, 30);
}

// Sizes and positions that used to crash the physics, take minutes and gigabytes to start, or
// put the map off the navigation grid, and numbers past float range.
TEST(MapLayoutTest, NumbersOutsideTheirBoundsFailTheFileWithTheBoundsNamed) {
    struct Case {
        const char* text;
        const char* said;
    };
    // 1e39 and 1e300 are valid JSON numbers and fit a double, but the largest float is about
    // 3.4e38, so they have to be refused before they are narrowed. The roam case has a good first
    // point and a second one just past -1000, so the error must carry index 1.
    const Case cases[] = {
        {R"({"boxes": [{"size": [2147483648, 1, 1]}], "points": {}})", "boxes[0].size must be a list of 3 numbers from 0.01 to 1000"},
        {R"({"boxes": [{"position": [0, 0, 2147483648]}], "points": {}})", "boxes[0].position must be a list of 3 numbers from -1000 to 1000"},
        {R"({"boxes": [{"position": [1e39, 0, 0]}], "points": {}})", "boxes[0].position"},
        {R"({"boxes": [{"size": [1, 1e-5, 1]}], "points": {}})", "boxes[0].size"},
        {R"({"boxes": [{"yaw": 1e300}], "points": {}})", "boxes[0].yaw must be a number from -360 to 360"},
        {R"({"boxes": [{"pitch": -720}], "points": {}})", "boxes[0].pitch"},
        {R"({"boxes": [], "points": {}, "floor": {"size": [30000, 30000]}})", "floor.size must be a list of 2 numbers from 1 to 1000"},
        {R"({"boxes": [], "points": {}, "floor": {"tiles": 1e40}})", "floor.tiles"},
        {R"({"boxes": [], "points": {}, "sun": {"intensity": 11}})", "sun.intensity must be a number from 0 to 10"},
        {R"({"boxes": [], "points": {"roam": [[0, 0, 0], [0, 0, -1001]]}})", "points.roam[1]"},
    };
    for (const Case& c : cases) {
        MapLayout layout;
        std::string error;
        EXPECT_FALSE(MapLayout::Parse(c.text, "yard.json", layout, error)) << c.text;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.text << " said: " << error;
    }
    // The bounds themselves are allowed: 1000, -1000, 0.01, 360 and a floor side of 1 all load.
    // 0.01 has no exact float form and rounds to slightly less, so a check that compared the float
    // with a double bound would refuse it.
    const char* atTheLimits =
        R"({"boxes": [{"position": [1000, 0, -1000], "size": [1000, 0.01, 1000], "yaw": 360}], "points": {},
            "floor": {"size": [1000, 1]}})";
    MapLayout layout;
    std::string error;
    EXPECT_TRUE(MapLayout::Parse(atTheLimits, "edge.json", layout, error)) << error;
}

// Tests that need a built map rather than just parsed text. The physics and navigation services
// are added before a scene loads, because the tests query both right after the build.
class MapBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
    BuiltMap LoadMap(const MapLayout& layout) {
        BuiltMap built;
        // The built map is carried out of the callback by reference, which relies on Load running
        // the callback before it returns.
        Load([&](Scene& s) { built = MapBuilder::Build(s, layout); });
        return built;
    }
};

TEST_F(MapBuilderTest, BoxesBecomeTaggedSolidsAndPointsKeepTheirOrder) {
    MapLayout layout;
    std::string error;
    ASSERT_TRUE(MapLayout::Parse(R"({"name": "Test",
        "boxes": [{"name": "W", "tag": "Wall", "position": [0, 1, 5], "size": [10, 2, 1]},
                  {"name": "Odd", "layer": "Nope", "position": [8, 1, 0], "size": [1, 2, 1]}],
        "points": {"roam": [[0, 0, 0], [3, 0, 0], [-3, 0, 0]]}})",
                                 "t.json", layout, error))
        << error;
    // Capturing starts before the build because the unknown layer is reported there: the parse
    // above accepts 'Nope', and the builder logs an error and carries on.
    LogCapture log;
    const BuiltMap built = LoadMap(layout);
    EXPECT_TRUE(log.Contains("layer 'Nope' is not defined", LogLevel::Error));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, Vec3::forward, hit, 20.0f));
    EXPECT_EQ(hit.gameObject->tag(), "Wall");
    // The wall is centred at z 5 and is 1 deep, so its near face is at 4.5, the distance a ray
    // from z 0 must travel.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // This ray falls clear of both boxes. The layout has no floor entry, so the ground it hits is
    // one the builder supplies by default.
    ASSERT_TRUE(Physics::Raycast({0.0f, 3.0f, 0.0f}, -Vec3::up, hit, 10.0f));
    EXPECT_EQ(hit.gameObject->tag(), "Ground");
    ASSERT_EQ(built.Points("roam").size(), 3u);
    EXPECT_EQ(built.Points("roam")[1]->position(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(built.Points("nope").empty());
}

TEST_F(MapBuilderTest, EveryShippedMapIsPlayableFromThePlayerStart) {
    namespace fs = std::filesystem;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HEROFRONT_CONTENT_DIR) / "maps")) {
        if (entry.path().extension() != ".json") continue;
        ++maps;
        SCOPED_TRACE(entry.path().string());
        MapLayout layout;
        std::string error;
        ASSERT_TRUE(MapLayout::Load(entry.path().string(), layout, error)) << error;
        LoadMap(layout);
        ASSERT_TRUE(NavMesh::isBuilt());
        // Has to be an ASSERT, since entry 0 is read just below as the start of every path.
        ASSERT_EQ(layout.Points("player_start").size(), 1u);
        EXPECT_GE(layout.Points("red_spawn").size(), 5u);
        EXPECT_GE(layout.Points("blue_spawn").size(), 5u);
        EXPECT_GE(layout.Points("roam").size(), 10u);
        const Vector3 start = layout.Points("player_start")[0];
        for (const auto& [set, list] : layout.points) {
            for (size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(set + "[" + std::to_string(i) + "]");
                const Vector3 p = list[i];
                // The sphere centres at 0.6 and 1.5 with radius 0.5 make a capsule from 0.1 to 2.0
                // above the point. The gap of 0.1 at the bottom keeps the floor it stands on from
                // counting as an overlap.
                EXPECT_FALSE(Physics::CheckCapsule(p + Vector3(0, 0.6f, 0), p + Vector3(0, 1.5f, 0), 0.5f))
                    << "a character standing there would be inside a box";
                std::vector<Vector3> corners;
                EXPECT_EQ(NavMesh::CalculatePath(start, p, corners), NavMeshPathStatus::PathComplete)
                    << "not reachable from the player start";
            }
        }
    }
    // Without this, a maps folder with no JSON files would pass, because the loop would check
    // nothing.
    EXPECT_GE(maps, 1);
}

}  // namespace
}  // namespace hf::testing
