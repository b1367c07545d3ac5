// Map layouts: what a bad file says, and that the shipped maps are playable (every point is
// free of walls, on the navigation mesh and reachable from the player's start).
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/nav/NavMesh.h"
#include "platform/nav/NavigationService.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"
#include "platform/render/RenderSettings.h"
#include "scenes/map/MapBuilder.h"
#include "scenes/map/MapLayout.h"
#include "support/EngineFixture.h"

namespace hf::testing {
namespace {

// The least a layout may hold: both keys are required even when empty, as the cases that leave one
// out show.
constexpr const char* kMinimal = R"({"boxes": [], "points": {}})";

TEST(MapLayoutTest, ABadFieldFailsTheFileWithItsName) {
    // `field` is a part of the error text to look for, not the whole message, so the wording
    // around it may change freely.
    struct Case {
        const char* text;
        const char* field;
    };
    // Indices in the messages count from 0, and a list is checked past its first valid entry: the
    // empty box in the boxes[1] case passes on defaults and the second one is blamed. Fog fails on
    // its order, since 40 to 10 runs backwards though both numbers are plain distances. The last
    // case is cut-off JSON, where there is no field to name, so only the file name is expected.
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
        {R"({"boxes": [{"material": "marble"}], "points": {}})", "boxes[0].material"},
        {R"({"boxes": [{"kind": "tank"}], "points": {}})", "boxes[0].kind"},
        {R"({"boxes": [{"kind": "wall_opening", "opening": [0, 2, 0]}], "points": {}})", "boxes[0].opening"},
        {R"({"boxes": [], "points": {}, "floor": {"material": 3}})", "floor.material"},
        {R"({"boxes": [], "points": {}, "sky": {"clouds": 2}})", "sky.clouds"},
        {R"({"boxes": [], "points": {}, "sky": {"fog": [40, 10]}})", "sky.fog"},
        {R"({"boxes": [], "points": {}, "sky": {"zenith": "blue"}})", "sky.zenith"},
        {R"({"boxes": [], "points": {}, "bots": 0})", "bots"},
        {R"({"boxes": [], "points": {}, "bots": 2.5})", "bots"},
        {R"({"boxes": [], "points": {}, "bots": "many"})", "bots"},
        {"{\"boxes\": [", "yard.json"},
    };
    for (const Case& c : cases) {
        MapLayout layout;
        // A marker value: if Parse wrote into the caller's layout before it had checked
        // everything, this name or its neighbours could be left half changed.
        layout.name = "untouched";
        std::string error;
        EXPECT_FALSE(MapLayout::Parse(c.text, "yard.json", layout, error)) << c.text;
        EXPECT_NE(error.find(c.field), std::string::npos) << c.text << " said: " << error;
        // rfind with position 0 can match only at the very start, so this demands that the message
        // begins with the file name, where find above accepts the field anywhere.
        EXPECT_EQ(error.rfind("yard.json", 0), 0u) << "the file comes first: " << error;
        EXPECT_EQ(layout.name, "untouched") << "a failed parse leaves the layout alone";
    }
    // The counterpart to the failures: without an accepted file, a parser that refused everything
    // would pass the loop above.
    MapLayout ok;
    std::string error;
    EXPECT_TRUE(MapLayout::Parse(kMinimal, "m.json", ok, error)) << error;
    EXPECT_TRUE(ok.Points("roam").empty());
    // 0 stands for "not given". That is why a written "bots": 0 is refused in the cases above: it
    // could not be told apart from a missing key.
    EXPECT_EQ(ok.bots, 0) << "no count of its own";
    ASSERT_TRUE(MapLayout::Parse(R"({"boxes": [], "points": {}, "bots": 30})", "m.json", ok, error)) << error;
    EXPECT_EQ(ok.bots, 30);
}

// Sizes and positions that used to crash the physics, take minutes and gigabytes to start, or
// put the map off the navigation grid, and numbers past float range.
TEST(MapLayoutTest, NumbersOutsideTheirBoundsFailTheFileWithTheBoundsNamed) {
    // `said` holds the full sentence with its bounds where the wording matters, and just the field
    // where a second case hits the same rule.
    struct Case {
        const char* text;
        const char* said;
    };
    // 2147483648 is 2^31, one more than a 32-bit int holds. 1e39 and 1e40 are valid doubles but
    // lie past the largest float, about 3.4e38, so the range has to be checked before the value is
    // narrowed. The other cases are ordinary numbers just outside a bound, such as 11 for an
    // intensity that ends at 10.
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
    // The bounds are inclusive: this file sits on both ends of position, size and floor size and
    // on the upper end of yaw, and must still load.
    const char* atTheLimits =
        R"({"boxes": [{"position": [1000, 0, -1000], "size": [1000, 0.01, 1000], "yaw": 360}], "points": {},
            "floor": {"size": [1000, 1]}})";
    MapLayout layout;
    std::string error;
    EXPECT_TRUE(MapLayout::Parse(atTheLimits, "edge.json", layout, error)) << error;
}

TEST(MapLayoutTest, ABadModeFeatureFailsTheFileWithItsField) {
    // `features` is one bare JSON member, without outer braces or a trailing comma, because the
    // loop splices it into a minimal layout.
    struct Case {
        const char* features;
        const char* field;
    };
    // Covers a wrong container (grass as an object instead of a list), unknown words, an empty
    // list and numbers out of range. A value at the top level has no parent field, so countdown is
    // reported under "map.".
    const Case cases[] = {
        {R"("grass": {})", "grass"},
        {R"("grass": [{"size": [2, -1, 2]}])", "grass[0].size"},
        {R"("medkits": [{"team": "Green"}])", "medkits[0].team"},
        {R"("medkits": [{"time": 0}])", "medkits[0].time"},
        {R"("pickups": [{"kinds": ["ammo"]}])", "pickups[0].kinds"},
        {R"("pickups": [{"kinds": []}])", "pickups[0].kinds"},
        {R"("pickups": [{"kinds": ["health"], "time": 5000}])", "pickups[0].time"},
        {R"("zone": {"size": [0, 3, 8]})", "zone.size"},
        {R"("track": {"length": 1})", "track.length"},
        {R"("countdown": 5)", "map.countdown"},
    };
    for (const Case& c : cases) {
        // For the last case this gives {"boxes": [], "points": {}, "countdown": 5}; the rest of
        // the file is valid, so the feature is the only thing that can fail.
        const std::string text = std::string(R"({"boxes": [], "points": {}, )") + c.features + "}";
        MapLayout layout;
        std::string error;
        EXPECT_FALSE(MapLayout::Parse(text, "m.json", layout, error)) << text;
        EXPECT_NE(error.find(c.field), std::string::npos) << text << " said: " << error;
    }
}

TEST(MapLayoutTest, ModeFeaturesAreReadWithTheirDefaults) {
    MapLayout m;
    std::string error;
    ASSERT_TRUE(MapLayout::Parse(R"({"boxes": [], "points": {},
        "grass": [{"position": [1, 0, 2]}],
        "medkits": [{"team": "Red", "time": 30}],
        "pickups": [{"position": [3, 0, 4], "kinds": ["health", "shield"], "time": 15}],
        "track": {"start": [0, 0, -5], "length": 40}, "countdown": 200})", "m.json", m, error))
        << error;
    ASSERT_EQ(m.grass.size(), 1u);
    EXPECT_EQ(m.grass[0].position, Vector3(1.0f, 0.0f, 2.0f));
    ASSERT_EQ(m.medkits.size(), 1u);
    EXPECT_TRUE(m.medkits[0].redTeam);
    EXPECT_FLOAT_EQ(m.medkits[0].time, 30.0f);
    ASSERT_EQ(m.pickups.size(), 1u);
    EXPECT_EQ(m.pickups[0].kinds, (std::vector<std::string>{"health", "shield"}));
    EXPECT_EQ(m.pickups[0].time, 15);
    // The zone was left out and the track was given. `present` is what tells a feature that is
    // missing from one that merely uses its defaults.
    EXPECT_FALSE(m.zone.present);
    EXPECT_TRUE(m.track.present);
    EXPECT_FLOAT_EQ(m.track.length, 40.0f);
    EXPECT_FLOAT_EQ(m.countdown, 200.0f);
}

// Builds whole maps with physics and navigation running. The tests then query the result through
// the static Physics and NavMesh calls, so LoadMap has to come before any raycast or path.
class MapBuilderTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, then the services, and both are in place before a test
        // calls Load, because Build runs inside it.
        EngineFixture::SetUp();
        engine().AddService<PhysicsService>();
        engine().AddService<NavigationService>();
    }
    BuiltMap LoadMap(const MapLayout& layout) {
        BuiltMap built;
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
    // Has to exist before LoadMap: the unknown layer passes Parse and is reported only while the
    // map is built, as an error that does not stop the build.
    LogCapture log;
    const BuiltMap built = LoadMap(layout);
    EXPECT_TRUE(log.Contains("layer 'Nope' is not defined", LogLevel::Error));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 1.0f, 0.0f}, Vec3::forward, hit, 20.0f));
    EXPECT_EQ(hit.gameObject->tag(), "Wall");
    // The wall is 1 deep around z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // The layout has no "floor" entry, yet the ray down must meet ground: a floor is built by
    // default. The start at x = 0, z = 0 is clear of both boxes.
    ASSERT_TRUE(Physics::Raycast({0.0f, 3.0f, 0.0f}, -Vec3::up, hit, 10.0f));
    EXPECT_EQ(hit.gameObject->tag(), "Ground");
    ASSERT_EQ(built.Points("roam").size(), 3u);
    EXPECT_EQ(built.Points("roam")[1]->position(), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(built.Points("nope").empty());
}

// The props of a layout: what is solid where, and what only draws.
TEST_F(MapBuilderTest, PropKindsBuildTheirSolidsAndAWallOpeningLetsThroughItsGap) {
    // Both walls are 3 high around y = 1.5, so they stand from 0 to 3 and span x from -4 to 4. The
    // rays below use those extents to choose between gap and solid.
    MapLayout layout;
    std::string error;
    ASSERT_TRUE(MapLayout::Parse(R"({"boxes": [
        {"name": "Door", "tag": "Wall", "kind": "wall_opening", "position": [0, 1.5, 5], "size": [8, 3, 0.5]},
        {"name": "Window", "tag": "Wall", "kind": "wall_opening", "opening": [2, 1, 1], "position": [0, 1.5, -5],
         "size": [8, 3, 0.5]},
        {"name": "Deck", "tag": "Wall", "kind": "platform", "material": "wood", "position": [10, 2, 0], "size": [4, 0.3, 4]},
        {"name": "Drum", "tag": "Wall", "kind": "barrel", "color": "#c03020", "position": [-10, 0.6, 0], "size": [0.9, 1.2, 0.9]}],
        "points": {}})",
                                 "t.json", layout, error))
        << error;
    LoadMap(layout);
    RaycastHit hit;
    // The door names no opening and gets the default one. It must be open at x = 0 and closed at x
    // = 2.5, which is still well inside the wall.
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.0f, 0.0f}, Vec3::forward, hit, 10.0f)) << "through the doorway";
    ASSERT_TRUE(Physics::Raycast({2.5f, 1.0f, 0.0f}, Vec3::forward, hit, 10.0f)) << "beside it, the wall";
    EXPECT_EQ(hit.gameObject->name(), "Door");
    // Three heights at the same x cross the window wall: 1.5 passes through the gap, 0.5 meets the
    // part below it and 2.5 the part above.
    EXPECT_FALSE(Physics::Raycast({0.0f, 1.5f, 0.0f}, -Vec3::forward, hit, 10.0f)) << "through the window";
    EXPECT_TRUE(Physics::Raycast({0.0f, 0.5f, 0.0f}, -Vec3::forward, hit, 10.0f)) << "the window's sill";
    EXPECT_TRUE(Physics::Raycast({0.0f, 2.5f, 0.0f}, -Vec3::forward, hit, 10.0f)) << "its lintel";
    EXPECT_TRUE(Physics::Raycast({10.0f, 5.0f, 0.0f}, -Vec3::up, hit, 10.0f));
    // Centre 2 plus half of the 0.3 thickness.
    EXPECT_NEAR(hit.point.y, 2.15f, 1e-3f) << "the deck stands raised";
    // The deck's underside is at 1.85 and its edge at x = 12, so a ray at height 0.5 and x = 11.75
    // can only be stopped by something standing below the deck near its corner.
    EXPECT_TRUE(Physics::Raycast({11.75f, 0.5f, -5.0f}, Vec3::forward, hit, 10.0f)) << "on its posts";
    EXPECT_TRUE(Physics::Raycast({-10.0f, 0.5f, -5.0f}, Vec3::forward, hit, 10.0f)) << "the barrel is solid";
}

TEST_F(MapBuilderTest, StaticSurfacesAreMergedByLookIntoAFewDrawsAndTheSkyIsSet) {
    std::string text = R"({"sky": {"zenith": "#204080", "fog": [20, 90]}, "floor": {"material": "sand"}, "boxes": [)";
    // Twelve crates 1.5 wide and 3 apart, resting on the ground at y = 0.75. They share one look
    // but do not touch, so merging must go by look and not by contact.
    for (int i = 0; i < 12; ++i) {
        text += (i ? "," : "") + std::string(R"({"kind": "crate", "position": [)") + std::to_string(i * 3) +
                R"(, 0.75, 8], "size": [1.5, 1.5, 1.5]})";
    }
    // Opens with a comma, so it relies on the loop having written at least one crate.
    text += R"(, {"material": "concrete", "position": [0, 1, -8], "size": [10, 2, 1]}], "points": {}})";
    MapLayout layout;
    std::string error;
    ASSERT_TRUE(MapLayout::Parse(text, "t.json", layout, error)) << error;
    // Find and RenderSettings need the scene itself and not the BuiltMap, so its address is
    // carried out of the callback. This relies on Load keeping that scene.
    Scene* built = nullptr;
    Load([&](Scene& s) {
        MapBuilder::Build(s, layout);
        built = &s;
    });
    // Turns a missing object into a null that the next assertion reports, where dereferencing it
    // here would crash the test run.
    Transform* surfaces = built->Find("Surfaces") ? &built->Find("Surfaces")->transform() : nullptr;
    ASSERT_NE(surfaces, nullptr);
    // Drawn one by one, the crates' two looks and the concrete would make 12 * 2 + 1 = 25. The
    // sand floor is not among these children.
    EXPECT_EQ(surfaces->childCount(), 3) << "crate wood, crate trim and concrete: one draw each";
    EXPECT_EQ(RenderSettings::Of(*built).fogEnd, 90.0f);
    EXPECT_EQ(RenderSettings::Of(*built).skyZenithColor, *Color::FromHex("#204080"));
}

TEST_F(MapBuilderTest, EveryShippedMapIsPlayableFromThePlayerStart) {
    namespace fs = std::filesystem;
    int maps = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(HEROFRONT_CONTENT_DIR) / "maps")) {
        if (entry.path().extension() != ".json") continue;
        // Counted so that the check at the end fails for a folder without maps, where the loop
        // body would otherwise pass by never running.
        ++maps;
        SCOPED_TRACE(entry.path().string());
        MapLayout layout;
        std::string error;
        ASSERT_TRUE(MapLayout::Load(entry.path().string(), layout, error)) << error;
        // The returned BuiltMap is not needed: the checks below take the points from the layout
        // and ask the loaded physics and navigation about them.
        LoadMap(layout);
        ASSERT_TRUE(NavMesh::isBuilt());
        // An assertion and not an expectation, because element 0 is read further down.
        ASSERT_EQ(layout.Points("player_start").size(), 1u);
        // Team maps field at least the payload's four red and three blue bots; free-for-all
        // maps at least nine bots and the point that is never drawn. The training ground has
        // no roaming bots: three waves of three standing ones and the points of its objectives.
        if (!layout.Points("wave_1").empty()) {
            for (const char* wave : {"wave_1", "wave_2", "wave_3"}) EXPECT_EQ(layout.Points(wave).size(), 3u) << wave;
            EXPECT_FALSE(layout.Points("objective_0").empty());
            EXPECT_FALSE(layout.Points("objective_2").empty());
        } else {
            // A map with red spawns counts as a team map even if it also has "spawn" points. One
            // with neither set lands here too and fails on the counts, so a map that forgot its
            // spawns is caught.
            if (layout.Points("spawn").empty() || !layout.Points("red_spawn").empty()) {
                EXPECT_GE(layout.Points("red_spawn").size(), 4u);
                EXPECT_GE(layout.Points("blue_spawn").size(), 3u);
            } else {
                EXPECT_GE(layout.Points("spawn").size(), 10u);
            }
            EXPECT_GE(layout.Points("roam").size(), 10u);
        }
        const Vector3 start = layout.Points("player_start")[0];
        // Goes through every named set, the start itself included, so a newly added set is checked
        // without a change here.
        for (const auto& [set, list] : layout.points) {
            for (size_t i = 0; i < list.size(); ++i) {
                SCOPED_TRACE(set + "[" + std::to_string(i) + "]");
                const Vector3 p = list[i];
                // The capsule's end spheres are centred 0.6 and 1.5 above the point with radius
                // 0.5, so it covers 0.1 to 2.0. The 0.1 left at the bottom keeps the floor under
                // the point from counting as a hit.
                EXPECT_FALSE(Physics::CheckCapsule(p + Vector3(0, 0.6f, 0), p + Vector3(0, 1.5f, 0), 0.5f))
                    << "a character standing there would be inside a box";
                std::vector<Vector3> corners;
                // Only a complete path will do: a partial one would mean that the route ends short
                // of the point.
                EXPECT_EQ(NavMesh::CalculatePath(start, p, corners), NavMeshPathStatus::PathComplete)
                    << "not reachable from the player start";
            }
        }
    }
    EXPECT_GE(maps, 1);
}

}  // namespace
}  // namespace hf::testing
