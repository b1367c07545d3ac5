// Every list of a content file has a largest count, checked when the file is read: a shipped
// file whose list is grown one past it is refused with the list named, and one at it loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "game/bots/BotStatRecords.h"
#include "game/player/HeroCatalog.h"
#include "game/progression/EconomyCharts.h"
#include "platform/storage/ContentFile.h"
#include "platform/storage/TempFolder.h"
#include "scenes/map/MapLayout.h"

namespace hf::testing {
namespace {

using Json = nlohmann::json;
using Reader = std::function<bool(const std::string& text, std::string& error)>;

Reader MapReader() {
    return [](const std::string& text, std::string& error) {
        MapLayout m;
        return MapLayout::Parse(text, "yard.json", m, error);
    };
}

struct ListCase {
    const char* file;     // shipped file, under the content folder
    const char* pointer;  // the list, as a JSON pointer
    size_t largest;
    Reader read;
    const char* field;  // named in the reason
    // Makes entry `i` of a grown list valid where entries must differ (bot records carry their
    // place in the list); null when a copy of the first entry will do.
    std::function<void(Json&, size_t)> fix = nullptr;
};

// `list` grown (or cut) to `count` entries, copies of its first.
void Resize(Json& list, size_t count, const std::function<void(Json&, size_t)>& fix) {
    const Json first = list.at(0);
    list = Json::array();
    for (size_t i = 0; i < count; ++i) {
        list.push_back(first);
        if (fix) fix(list.back(), i);
    }
}

TEST(ContentListBoundsTest, AListPastItsLargestCountFailsTheFileAndOneAtItLoads) {
    const auto heroes = [](const std::string& text, std::string& error) {
        HeroCatalog c;
        return HeroCatalog::Parse(text, "heroes.json", c, error);
    };
    const auto bots = [](const std::string& text, std::string& error) {
        BotStatRecords r;
        return BotStatRecords::Parse(text, "bots.json", r, error);
    };
    const auto charts = [](const std::string& text, std::string& error) {
        EconomyCharts c;
        return EconomyCharts::Parse(text, "economy.json", c, error);
    };
    const auto index = [](Json& record, size_t i) { record["index"] = i; };
    const ListCase cases[] = {
        {"heroes.json", "/heroes", 16, heroes, "heroes"},
        {"bots.json", "/heroes", 16, bots, "heroes", index},
        {"economy.json", "/goldDataChart", 64, charts, "goldDataChart"},
        {"economy.json", "/cupDataChart", 64, charts, "cupDataChart"},
        {"maps/yard.json", "/boxes", 2000, MapReader(), "boxes"},
        {"maps/yard.json", "/grass", 256, MapReader(), "grass"},
        {"maps/yard.json", "/medkits", 64, MapReader(), "medkits"},
        {"maps/yard.json", "/pickups", 64, MapReader(), "pickups"},
        {"maps/yard.json", "/pickups/0/kinds", 8, MapReader(), "pickups[0].kinds"},
        {"maps/yard.json", "/points/roam", 1024, MapReader(), "points.roam"},
    };
    for (const ListCase& c : cases) {
        const Json shipped = Json::parse(ReadBytes(std::string(HEROFRONT_CONTENT_DIR) + "/" + c.file));
        const Json::json_pointer at(c.pointer);
        for (const size_t count : {c.largest, c.largest + 1}) {
            Json json = shipped;
            Resize(json[at], count, c.fix);
            std::string error;
            const bool read = c.read(json.dump(), error);
            if (count == c.largest) {
                EXPECT_TRUE(read) << c.file << c.pointer << " of " << count << ": " << error;
                continue;
            }
            EXPECT_FALSE(read) << c.file << c.pointer << " of " << count;
            const std::string said = std::string(c.field) + " must be a list of ";
            EXPECT_NE(error.find(said), std::string::npos) << error;
            EXPECT_NE(error.find(" to " + std::to_string(c.largest) + " "), std::string::npos) << error;
            EXPECT_NE(error.find("found " + std::to_string(count)), std::string::npos) << error;
        }
    }
}

TEST(ContentListBoundsTest, AMapWithTooManyPointListsFailsNamingPoints) {
    Json map = Json::parse(ReadBytes(std::string(HEROFRONT_CONTENT_DIR) + "/maps/yard.json"));
    for (int i = 0; i < 65; ++i) map["points"]["set" + std::to_string(i)] = Json::array();
    MapLayout m;
    std::string error;
    EXPECT_FALSE(MapLayout::Parse(map.dump(), "yard.json", m, error));
    EXPECT_NE(error.find("yard.json: points must hold at most 64 point lists"), std::string::npos) << error;
}

TEST(ContentListBoundsTest, AContentFileLargerThanAnyShippedOneIsRefusedBeforeItIsRead) {
    TempFolder tmp;
    const std::string path = tmp / "heroes.json";
    WriteBytes(path, "{\"heroes\": [" + std::string(ContentFile::kMaxFileBytes, ' ') + "]}");
    std::string error;
    EXPECT_FALSE(ContentFile::ReadText(path, error));
    EXPECT_NE(error.find(path + ": "), std::string::npos) << error;
    EXPECT_NE(error.find("more than a content file may hold"), std::string::npos) << error;
    WriteBytes(path, "{\"heroes\": []}");
    EXPECT_TRUE(ContentFile::ReadText(path, error)) << error;
}

}  // namespace
}  // namespace hf::testing
