// Content that loads but cannot be played: the game stops with exit 1 and names the file and the
// field before any match runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

using Json = nlohmann::json;

// One way to break the content. The spoil function edits the parsed JSON of a single file, and the
// field holds the text the game must print straight after that file's path.
struct UnplayableCase {
    const char* name;
    const char* file;   // under the content folder
    const char* scene;  // the scene started
    std::function<void(Json&)> spoil;
    const char* field;  // what the message names after the file
};

// GoogleTest finds this overload by argument lookup and prints the case by its name; without it a
// failing case would be shown as raw bytes.
void PrintTo(const UnplayableCase& c, std::ostream* os) { *os << c.name; }

class UnplayableContentTest : public ::testing::TestWithParam<UnplayableCase> {};

TEST_P(UnplayableContentTest, StopsBeforeTheMatchWithExitOneNamingTheFileAndTheField) {
    const UnplayableCase& c = GetParam();
    TempFolder tmp;
    const std::filesystem::path content = std::filesystem::path(tmp.path()) / "content";
    // The edit is made in a private copy of the whole content folder, so the shipped files stay as
    // they are and the file under test is the one thing that differs.
    std::filesystem::copy(HEROFRONT_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // The same string is used to edit the file and to find it in the message, so it must be
    // spelled the way the game builds it from --content-dir.
    const std::string file = (content / c.file).string();
    Json json = Json::parse(ReadBytes(file));
    c.spoil(json);
    WriteBytes(file, json.dump());

    const ProcessResult r = RunGame(std::string("--headless --scene ") + c.scene + " --frames 30 --data-dir " +
                                    (tmp / "data") + " --content-dir " + content.string());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    // Path and field must stand side by side, as in ".../content/maps/yard.json: points.red_spawn
    // must hold at least 1 point". With an empty points object both sides lack spawns, and the red
    // one is the one named.
    EXPECT_NE(r.err.find(file + ": " + c.field), std::string::npos) << r.err;
    EXPECT_EQ(r.out.find("{\"summary\""), std::string::npos) << "no match was run";
}

// The name generator's result becomes part of the test name, so a case name may hold letters and
// digits but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Maps, UnplayableContentTest,
    ::testing::Values(
        UnplayableCase{"NoPointsAtAll", "maps/yard.json", "tdm", [](Json& j) { j["points"] = Json::object(); },
                       "points.red_spawn must hold at least 1 point"},
        UnplayableCase{"NoBlueSpawns", "maps/yard.json", "tdm", [](Json& j) { j["points"]["blue_spawn"] = Json::array(); },
                       "points.blue_spawn must hold at least 1 point"},
        UnplayableCase{"NoRedSpawnsOnTheRailway", "maps/railway.json", "train",
                       [](Json& j) { j["points"].erase("red_spawn"); }, "points.red_spawn must hold at least 1 point"},
        UnplayableCase{"NoFreeForAllSpawns", "maps/pit.json", "deathmatch",
                       [](Json& j) { j["points"]["spawn"] = Json::array(); }, "points.spawn must hold at least 2 points"},
        // The last point of a free-for-all list is never drawn, so one point seats no bot.
        UnplayableCase{"OneFreeForAllSpawn", "maps/quarry.json", "demolition",
                       [](Json& j) { j["points"]["spawn"] = Json::array({Json::array({0, 0, 0})}); },
                       "points.spawn must hold at least 2 points"},
        UnplayableCase{"ARailwayWithoutItsTrack", "maps/railway.json", "train", [](Json& j) { j.erase("track"); },
                       "track is missing"},
        UnplayableCase{"APlazaWithoutItsZone", "maps/plaza.json", "zone", [](Json& j) { j.erase("zone"); },
                       "zone is missing"},
        UnplayableCase{"ABotRecordMissing", "bots.json", "tdm", [](Json& j) { j["heroes"].erase(j["heroes"].size() - 1); },
                       "heroes[3] is missing"}),
    [](const ::testing::TestParamInfo<UnplayableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hf::testing
