// The mode table of content/modes.json.
#include "game/frontend/ModeCatalog.h"

#include <gtest/gtest.h>

namespace hf::testing {
namespace {

TEST(ModeCatalogTest, TheShippedTableNamesEveryModeIndexWithTheScenesOfTheMapScenes) {
    ModeCatalog table;
    std::string error;
    ASSERT_TRUE(ModeCatalog::Load(std::string(HEROFRONT_CONTENT_DIR) + "/modes.json", table, error)) << error;
    // The list is ordered by mode index, so moving an entry changes which scene a mode number
    // loads. Entries 4 and 6 have no scene and keep their place as empty strings.
    EXPECT_EQ(table.Scenes(), (std::vector<std::string>{"tdm", "demolition", "deathmatch", "train", "", "zone", ""}));
    EXPECT_TRUE(table.modes[4].locked);
    EXPECT_EQ(table.modes[0].unlockLevel, 0) << "the first mode is open from the start";
    EXPECT_EQ(table.fallbackScene, "tdm");
    EXPECT_EQ(table.loadTimes, Vector2(3.0f, 6.0f));
}

TEST(ModeCatalogTest, ABadTableIsRefusedWithTheFieldNamed) {
    // A complete entry that names a scene. The button entry below it has none, which the last of
    // the seven places requires.
    const std::string mode = R"({"name": "M", "description": "D", "map": "Yard", "players": "5 vs 5", "scene": "tdm"})";
    const std::string randomButton = R"({"name": "R", "description": "D", "map": "Any", "players": "10"})";
    // The second argument holds the top-level fields after the list, so a case can add to them or
    // leave the fallback scene out.
    auto table = [&](const std::string& modes, const std::string& rest = R"("fallbackScene": "tdm")") {
        return "{\"modes\": [" + modes + "], " + rest + "}";
    };
    const std::string six = mode + "," + mode + "," + mode + "," + mode + "," + mode + "," + mode;
    struct Case { std::string text; const char* field; };
    // Each text breaks one rule of a table that is otherwise good. Cutting mode.size() + 1
    // characters from the six drops the first entry and its comma, so a changed entry, the
    // remaining five and the button still make seven, and the count is not what gets refused.
    const Case cases[] = {
        {table(six), "modes must list 7"},
        {table(six + "," + mode), "modes[6].scene"},
        {table(R"({"name": "M"},)" + six.substr(mode.size() + 1) + "," + randomButton), "modes[0].description is missing"},
        {table(six + "," + randomButton, R"("fallbackScene": "tdm", "loadTimes": [6, 3])"), "loadTimes"},
        {table(six + "," + randomButton, R"("loadTimes": [3, 6])"), "fallbackScene is missing"},
        {table(R"({"name": "M", "description": "D", "map": "Yard", "players": "5", "scene": "tdm", "unlockLevel": -1},)" +
                   six.substr(mode.size() + 1) + "," + randomButton),
         "modes[0].unlockLevel must be a whole number from 0 to 200"},
        {table(R"({"name": "M", "description": "D", "map": "Yard", "players": "5", "scene": "tdm", "unlockLevel": 2.5},)" +
                   six.substr(mode.size() + 1) + "," + randomButton),
         "modes[0].unlockLevel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ModeCatalog out;
        std::string error;
        EXPECT_FALSE(ModeCatalog::Parse(c.text, "modes.json", out, error));
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so the message
        // must begin with the file name.
        EXPECT_EQ(error.rfind("modes.json", 0), 0u) << error;
    }
    // The unbroken table must parse, which shows that the refusals above come from the changes and
    // not from the builder.
    ModeCatalog ok;
    std::string error;
    EXPECT_TRUE(ModeCatalog::Parse(table(six + "," + randomButton), "modes.json", ok, error)) << error;
}

}  // namespace
}  // namespace hf::testing
