/*
 * Turns a balance into three preference entries and back, with one Decode and Encode pair that
 * serves coins, gems and cups. Loading goes through Decode, which divides the stored amount by its
 * chart entry, turns to Recover when the position is no use, and passes the result to Clamped.
 * Saving goes through Encode, which limits the value, multiplies it by a randomly drawn entry and
 * updates the cached balance. Both directions read the charts and maxBalance, so UseCharts has to
 * come first. A flag per currency, set by Decode and cleared by a successful Encode, tells AddData
 * which stored numbers to leave alone.
 */
#include "game/progression/Currency.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "game/progression/EconomyCharts.h"
#include "game/progression/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/PrefsTransaction.h"

namespace hf {

// The keys and log texts that differ between currencies; chart, balance and flag travel as
// separate arguments. The keys are views, so the text behind them must outlive these static slots.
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

// An entry of 0 would store 0 for whatever balance it is drawn for, and a negative one would flip
// the sign. The position is random, so a single such entry rejects the whole chart.
bool Usable(const std::vector<int32_t>& chart) {
    return !chart.empty() && std::all_of(chart.begin(), chart.end(), [](int32_t e) { return e >= 1; });
}
}  // namespace

// Balances already held are not decoded again, so this belongs before Start.
void Currency::UseCharts(const EconomyCharts& charts) {
    goldDataChart = charts.goldDataChart;
    gemDataChart = charts.gemDataChart;
    cupDataChart = charts.cupDataChart;
    maxBalance = charts.maxBalance;
}

// saveMethod is read first because LoadCurrencies tests it. With an empty chart Decode can only
// fall through to Recover, which finds nothing, and the balances come out as unreadable.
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

// Calling one of these directly skips the saveMethod test of LoadCurrencies.
void Currency::LoadCoins() { coins = Decode(kCoins, goldDataChart, coinsUnreadable_); }
void Currency::LoadGems() { gems = Decode(kGems, gemDataChart, gemsUnreadable_); }
void Currency::LoadCups() { cups = Decode(kCups, cupDataChart, cupsUnreadable_); }

// Encode receives the cached balance by reference: after a save beyond the limit it holds the
// limited value, not base_data.
void Currency::SaveCoins(int32_t base_data) { Encode(kCoins, goldDataChart, base_data, coins, coinsUnreadable_); }
void Currency::SaveGems(int32_t base_data) { Encode(kGems, gemDataChart, base_data, gems, gemsUnreadable_); }
void Currency::SaveCups(int32_t base_data) { Encode(kCups, cupDataChart, base_data, cups, cupsUnreadable_); }

void Currency::AddData(int32_t new_coins, int32_t new_gems, int32_t new_cups) {
    // Sums in 64 bits: a huge prize must not wrap around before the clamp.
    auto add = [](int32_t balance, int32_t delta) {
        const int64_t sum = static_cast<int64_t>(balance) + delta;
        // The upper bound only brings the sum back into 32 bits: 2,147,483,000 + 1,000 becomes
        // 2,147,483,647. Encode then lowers it to what the chart allows.
        return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, kInt32Max));
    };
    const int32_t c = add(coins, new_coins);
    const int32_t g = add(gems, new_gems);
    const int32_t u = add(cups, new_cups);
    // A balance that could not be decoded keeps its stored numbers until the player earns
    // some of it again: saving the 0 it reads as would make the loss permanent.
    auto keep = [](bool unreadable, int32_t delta) { return unreadable && delta <= 0; };
    PrefsTransaction group;
    // Decode leaves an unreadable balance at 0, so earning 50 afterwards saves 50 and replaces the
    // old numbers.
    if (!keep(coinsUnreadable_, new_coins)) SaveCoins(c);
    if (!keep(gemsUnreadable_, new_gems)) SaveGems(g);
    if (!keep(cupsUnreadable_, new_cups)) SaveCups(u);
}

// Works on magnitudes, widened before the negation because -INT32_MIN does not fit 32 bits.
// Starting at 1 keeps an empty or all-zero chart from dividing by zero. With maxBalance 9,999,999
// and a largest entry of 300 the limit is 2,147,483,647 / 300 = 7,158,278; with 100 it stays
// 9,999,999.
int32_t Currency::LimitFor(const std::vector<int32_t>& chart) const {
    int64_t largest = 1;
    for (int32_t e : chart) largest = std::max<int64_t>(largest, e < 0 ? -static_cast<int64_t>(e) : e);
    return static_cast<int32_t>(std::min<int64_t>(std::max(maxBalance, 0), kInt32Max / largest));
}

// A stored 5250 at a position whose entry is 7 decodes to 750. An amount of 0 needs no position,
// since it decodes to 0 whatever the entry, so it does not count as lost.
int32_t Currency::Decode(const Slot& slot, const std::vector<int32_t>& chart, bool& unreadable) const {
    const int32_t position = PlayerPrefs::GetInt(slot.positionKey);
    const int32_t stored = PlayerPrefs::GetInt(slot.amountKey);
    std::optional<int64_t> decoded;
    // An amount without its position (set aside as unreadable, say) is recovered like one
    // whose position is off the chart, never divided by a guess.
    const bool positionLost = stored != 0 && !PlayerPrefs::HasKey(slot.positionKey);
    if (!positionLost && position >= 0 && static_cast<size_t>(position) < chart.size()) {
        const int32_t multiplier = chart[static_cast<size_t>(position)];
        // In 64 bits, so INT32_MIN / -1 cannot overflow.
        decoded = multiplier != 0 ? static_cast<int64_t>(stored) / multiplier : 0;
    } else {
        decoded = Recover(slot, chart, positionLost ? std::nullopt : std::optional<int32_t>(position), stored);
    }
    // Assigned on each decode, so a later good load clears the flag. A balance that was merely
    // clamped counts as readable.
    unreadable = !decoded;
    const int32_t balance = decoded ? Clamped(slot, *decoded) : 0;
    if (debug_mode) Log::Info(slot.loadedLabel + std::to_string(balance));
    return balance;
}

std::optional<int64_t> Currency::Recover(const Slot& slot, const std::vector<int32_t>& chart,
                                         std::optional<int32_t> position, int32_t stored) const {
    // The amount was written as balance x chart[position]: when exactly one balance within the
    // limits fits some entry, that is the one that was saved.
    std::optional<int64_t> found;
    bool ambiguous = false;
    for (const int32_t entry : chart) {
        // Encode stores exact products, so an entry that leaves a remainder cannot be the one
        // used. Skipping entries below 1 also keeps 0 out of the division.
        if (entry < 1 || stored % entry != 0) continue;
        const int64_t amount = stored / entry;
        // Also rules out small entries: 15,000,000 with the chart {1, 20} and a limit of 9,999,999
        // leaves only 750,000.
        if (amount < 0 || amount > maxBalance) continue;
        // Only differing amounts clash; repeated entries agree, and a stored 0 gives 0 for all of
        // them. With the chart {2, 3, 5}, 2247 fits 749 alone, while 2250 fits 1125, 750 and 450.
        // Once set, the flag stays set.
        if (found && *found != amount) ambiguous = true;
        found = amount;
    }
    const std::string where =
        position ? "Currency: stored chart position " + std::to_string(*position) + " of " + slot.name +
                       " is outside its chart of " + std::to_string(chart.size()) + " entries"
                 : std::string("Currency: the stored chart position of ") + slot.name + " is missing";
    if (found && !ambiguous) {
        Log::Warning(where + ": recovered " + std::to_string(*found) + " " + slot.name + " from the stored amount " +
                     std::to_string(stored));
        return found;
    }
    Log::Error(where + " and the stored amount " + std::to_string(stored) + " fits " +
               (ambiguous ? "more than one balance" : "no balance") + ": " + slot.name +
               " read as 0, the stored numbers are kept until the player earns " + slot.name + " again");
    return std::nullopt;
}

// Changes only the value read: the stored numbers stay as they are until the next save.
int32_t Currency::Clamped(const Slot& slot, int64_t decoded) const {
    const int64_t limit = std::max(maxBalance, 0);
    if (decoded >= 0 && decoded <= limit) return static_cast<int32_t>(decoded);
    const int64_t kept = std::clamp<int64_t>(decoded, 0, limit);
    Log::Warning(std::string("Currency: stored ") + slot.name + " balance " + std::to_string(decoded) +
                 " is outside 0 to " + std::to_string(limit) + ": read as " + std::to_string(kept));
    return static_cast<int32_t>(kept);
}

void Currency::Encode(const Slot& slot, const std::vector<int32_t>& chart, int32_t base_data, int32_t& balance,
                      bool& unreadable) {
    if (!Usable(chart)) {
        Log::Error(std::string("Currency: the ") + slot.name + " chart is empty or holds an entry below 1: " +
                   slot.name + " not saved");
        // The scene goes on with the new balance although the store keeps the old one; the
        // unreadable flag is left as it was.
        balance = base_data;
        return;
    }
    const int32_t limit = LimitFor(chart);
    int32_t value = base_data;
    // A Save method called directly may pass a negative balance, so both signs are limited.
    if (value > limit || value < -limit) {
        value = std::clamp(value, -limit, limit);
        Log::Warning(std::string("Currency: ") + slot.name + " balance " + std::to_string(base_data) +
                     " is beyond the limit " + std::to_string(limit) + ": saved as " + std::to_string(value));
    }
    const int position = Random::Range(0, static_cast<int>(chart.size()));
    // One commit for the three keys: an amount beside another save's position decodes wrong.
    PrefsTransaction group;
    // The product fits because the value is at most INT32_MAX / largest entry in magnitude.
    PlayerPrefs::SetInt(slot.amountKey, value * chart[static_cast<size_t>(position)]);
    PlayerPrefs::SetInt(slot.positionKey, position);
    PlayerPrefs::SetInt(slot.fillerKey, Random::Range(0, kFillerEnd));
    group.Commit();
    balance = value;
    unreadable = false;
    if (debug_mode) Log::Info(slot.savedLabel + std::to_string(value));
}

}  // namespace hf
