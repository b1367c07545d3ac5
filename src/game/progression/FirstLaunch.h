#pragma once
// The first-launch writer the intro runs when "launch" reads 0 (and again after the reset of
// all data): every default preference, the target frame rate, then the starting balances.
#include <cstdint>

namespace hf {

class Currency;

class FirstLaunch {
public:
    static constexpr int kTargetFrameRate = 120;
    static constexpr int32_t kStartCoins = 750;
    static constexpr int32_t kStartGems = 100;
    static constexpr int32_t kStartCups = 100;

    // Writes the 21 first-launch values before "hero" in table order, sets the target frame
    // rate to 120, writes "hero" 0, then saves 750 coins, 100 gems and 100 cups through
    // `currency` (whose charts must be set), all in one commit that is durable once this
    // returns. Only into keys that are absent: a store that lost its "launch" (or had it set
    // aside as unreadable) keeps the progress it holds, with one warning; a stored balance is
    // loaded into `currency` instead of the starting one.
    static void SetDefault(Currency& currency);
};

}  // namespace hf
