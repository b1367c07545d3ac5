/*
 * Builds the run's closing JSON line. The base fields go in first and keep that order, the game's
 * extras are gathered apart, where PutPath nests dotted keys, and are then laid over the base
 * fields before the whole is dumped without line breaks.
 */
#include "app/HeadlessSummary.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hf {

namespace {
nlohmann::ordered_json ToJson(const RunSummary::Value& v) {
    return std::visit([](const auto& x) { return nlohmann::ordered_json(x); }, v);
}

// Walks the key dot by dot and makes objects on the way: "blue.kills" with 3 gives
// {"blue":{"kills":3}}. A plain value standing where an object is needed is replaced by one.
void PutPath(nlohmann::ordered_json& root, const std::string& key, nlohmann::ordered_json value) {
    nlohmann::ordered_json* at = &root;
    size_t start = 0;
    for (size_t dot = key.find('.'); dot != std::string::npos; dot = key.find('.', start)) {
        nlohmann::ordered_json& next = (*at)[key.substr(start, dot - start)];
        if (!next.is_object()) next = nlohmann::ordered_json::object();
        at = &next;
        start = dot + 1;
    }
    (*at)[key.substr(start)] = std::move(value);
}
}  // namespace

std::string FormatSummary(const SummaryBase& base, const std::vector<std::pair<std::string, RunSummary::Value>>& extra) {
    nlohmann::ordered_json s;
    s["scene"] = base.scene;
    s["start_scene"] = base.startScene;
    s["seed"] = base.seed;
    s["frames"] = base.frames;
    // Rounded to the microsecond so 120 frames of 1/60 s read as 2, not 1.9999999999999998.
    s["seconds"] = std::round(base.seconds * 1e6) / 1e6;
    s["wall_ms"] = base.wallMs;
    s["in_match_wall_ms"] = base.inMatchWallMs;
    s["in_match_cpu_ms"] = base.inMatchCpuMs;
    s["frame_ms_max"] = base.frameMsMax;
    s["log_errors"] = base.logErrors;
    s["unsaved"] = base.unsaved;
    nlohmann::ordered_json added = nlohmann::ordered_json::object();
    for (const auto& [key, value] : extra) PutPath(added, key, ToJson(value));
    // Whole top-level entries are assigned, so an extra named like a base field replaces it in its
    // old position.
    for (auto& [key, value] : added.items()) s[key] = value;
    nlohmann::ordered_json out;
    out["summary"] = s;
    return out.dump();
}

}  // namespace hf
