#pragma once
// The coin, gem and cup balances of the player, cached for the life of a scene and written
// through to the preference store at once.
//
// A balance is never stored as it is: the amount key holds balance × chart[position] for a
// position drawn at random, the position key holds the position, and a filler key gets a
// random number from [0, 100) on every save. Decoding divides the amount by the chart entry at
// the stored position (truncating). Every scene's Currency must carry the same charts
// (UseCharts(EconomyCharts::Shared())), because a balance saved in one scene is decoded in
// another.
//
// Limits: a saved balance is kept within ±min(maxBalance, INT32_MAX / largest entry) so the
// stored product always fits 32 bits; a chart that is empty or holds an entry below 1 cannot
// save (error line, the store keeps its old numbers). The three keys of a save are one commit.
//
// Decoding never loses a balance: a stored position outside the chart (or missing beside an
// amount) is recovered from the stored amount when exactly one chart entry divides it into a
// balance within [0, maxBalance] (warning); otherwise the balance reads 0 with an error line and its stored numbers are left
// alone until the player earns that currency again (AddData with a positive difference, or a
// direct save). A decoded balance outside [0, maxBalance] is clamped into it with a warning.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace hf {

class EconomyCharts;

class Currency : public Component {
public:
    static constexpr int32_t kDefaultMaxBalance = 9'999'999;

    int32_t coins = 0;
    int32_t gems = 0;
    int32_t cups = 0;
    std::vector<int32_t> goldDataChart;
    std::vector<int32_t> gemDataChart;
    std::vector<int32_t> cupDataChart;
    // Every load and save writes a line to the log ("coins loaded : 750").
    bool debug_mode = false;
    // "save_system" as read when the component started.
    int32_t saveMethod = 0;
    int32_t maxBalance = kDefaultMaxBalance;

    // Copies the three charts and the balance limit.
    void UseCharts(const EconomyCharts& charts);

    // Before the first frame: reads "save_system", then LoadCurrencies().
    void Start() override;

    // Decodes gems, coins and cups, in that order, only when saveMethod is 100; otherwise the
    // balances keep the values they hold.
    void LoadCurrencies();
    void LoadCoins();
    void LoadGems();
    void LoadCups();

    // Sets the balance to `base_data` (the new balance, not a difference) and writes its keys.
    void SaveCoins(int32_t base_data);
    void SaveGems(int32_t base_data);
    void SaveCups(int32_t base_data);

    // Adds the differences, raises any result below 0 to 0, then saves coins, gems and cups,
    // all in one commit.
    void AddData(int32_t new_coins, int32_t new_gems, int32_t new_cups);

    // The largest balance that can be saved with `chart`.
    int32_t LimitFor(const std::vector<int32_t>& chart) const;

private:
    struct Slot;
    static const Slot kCoins;
    static const Slot kGems;
    static const Slot kCups;

    int32_t Decode(const Slot& slot, const std::vector<int32_t>& chart, bool& unreadable) const;
    // `position`: the stored one, or nothing when it is missing.
    std::optional<int64_t> Recover(const Slot& slot, const std::vector<int32_t>& chart, std::optional<int32_t> position,
                                   int32_t stored) const;
    int32_t Clamped(const Slot& slot, int64_t decoded) const;
    void Encode(const Slot& slot, const std::vector<int32_t>& chart, int32_t base_data, int32_t& balance,
                bool& unreadable);

    // The balance could not be decoded; its stored numbers wait for the next earning.
    bool coinsUnreadable_ = false;
    bool gemsUnreadable_ = false;
    bool cupsUnreadable_ = false;
};

}  // namespace hf
