#include "game/progression/Currency.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/progression/EconomyCharts.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

namespace hf {

struct Currency::Slot {
    const char* name;
    std::string_view amountKey;
    std::string_view positionKey;
    std::string_view fillerKey;
    const char* loadedLabel;
    const char* savedLabel;
};

const Currency::Slot Currency::kCoins{"coins", prefs::data_10, prefs::data_12, prefs::data_14,
                                      "coins loaded : ", "coins saved : "};
const Currency::Slot Currency::kGems{"gems", prefs::data_25, prefs::data_27, prefs::data_21,
                                     "gem loaded : ", "gems saved : "};
const Currency::Slot Currency::kCups{"cups", prefs::data_31, prefs::data_39, prefs::data_33,
                                     "cups loaded : ", "cups saved : "};

namespace {
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int kFillerEnd = 100;

bool Usable(const std::vector<int32_t>& chart) {
    return !chart.empty() && std::all_of(chart.begin(), chart.end(), [](int32_t e) { return e >= 1; });
}
}  // namespace

void Currency::UseCharts(const EconomyCharts& charts) {
    goldDataChart = charts.goldDataChart;
    gemDataChart = charts.gemDataChart;
    cupDataChart = charts.cupDataChart;
    maxBalance = charts.maxBalance;
}

void Currency::Start() {
    saveMethod = PlayerPrefs::GetInt(prefs::save_system);
    LoadCurrencies();
}

void Currency::LoadCurrencies() {
    if (saveMethod != prefs::kSaveSystemTag) return;
    LoadGems();
    LoadCoins();
    LoadCups();
}

void Currency::LoadCoins() { coins = Decode(kCoins, goldDataChart); }
void Currency::LoadGems() { gems = Decode(kGems, gemDataChart); }
void Currency::LoadCups() { cups = Decode(kCups, cupDataChart); }

void Currency::SaveCoins(int32_t base_data) { Encode(kCoins, goldDataChart, base_data, coins); }
void Currency::SaveGems(int32_t base_data) { Encode(kGems, gemDataChart, base_data, gems); }
void Currency::SaveCups(int32_t base_data) { Encode(kCups, cupDataChart, base_data, cups); }

void Currency::AddData(int32_t new_coins, int32_t new_gems, int32_t new_cups) {
    // Sums in 64 bits: a huge prize must not wrap around before the clamp.
    auto add = [](int32_t balance, int32_t delta) {
        const int64_t sum = static_cast<int64_t>(balance) + delta;
        return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kInt32Max));
    };
    const int32_t c = add(coins, new_coins);
    const int32_t g = add(gems, new_gems);
    const int32_t u = add(cups, new_cups);
    SaveCoins(c);
    SaveGems(g);
    SaveCups(u);
}

int32_t Currency::LimitFor(const std::vector<int32_t>& chart) const {
    int64_t largest = 1;
    for (int32_t e : chart) largest = std::max<int64_t>(largest, e < 0 ? -static_cast<int64_t>(e) : e);
    return static_cast<int32_t>(std::min<int64_t>(std::max(maxBalance, 0), kInt32Max / largest));
}

int32_t Currency::Decode(const Slot& slot, const std::vector<int32_t>& chart) const {
    const int32_t position = PlayerPrefs::GetInt(slot.positionKey);
    const int32_t stored = PlayerPrefs::GetInt(slot.amountKey);
    int32_t balance = 0;
    if (position < 0 || static_cast<size_t>(position) >= chart.size()) {
        Log::Error("Currency: stored chart position " + std::to_string(position) + " of " + slot.name +
                   " is outside its chart of " + std::to_string(chart.size()) + " entries: " + slot.name +
                   " read as 0");
    } else if (const int32_t multiplier = chart[static_cast<size_t>(position)]; multiplier != 0) {
        // In 64 bits, so INT32_MIN / -1 cannot overflow.
        const int64_t q = static_cast<int64_t>(stored) / multiplier;
        balance = static_cast<int32_t>(std::clamp<int64_t>(q, std::numeric_limits<int32_t>::min(), kInt32Max));
    }
    if (debug_mode) Log::Info(slot.loadedLabel + std::to_string(balance));
    return balance;
}

void Currency::Encode(const Slot& slot, const std::vector<int32_t>& chart, int32_t base_data, int32_t& balance) {
    if (!Usable(chart)) {
        Log::Error(std::string("Currency: the ") + slot.name + " chart is empty or holds an entry below 1: " +
                   slot.name + " not saved");
        balance = base_data;
        return;
    }
    const int32_t limit = LimitFor(chart);
    int32_t value = base_data;
    if (value > limit || value < -limit) {
        value = std::clamp(value, -limit, limit);
        Log::Warning(std::string("Currency: ") + slot.name + " balance " + std::to_string(base_data) +
                     " is beyond the limit " + std::to_string(limit) + ": saved as " + std::to_string(value));
    }
    const int position = Random::Range(0, static_cast<int>(chart.size()));
    PlayerPrefs::SetInt(slot.amountKey, value * chart[static_cast<size_t>(position)]);
    PlayerPrefs::SetInt(slot.positionKey, position);
    PlayerPrefs::SetInt(slot.fillerKey, Random::Range(0, kFillerEnd));
    balance = value;
    if (debug_mode) Log::Info(slot.savedLabel + std::to_string(value));
}

}  // namespace hf
