#pragma once
// Short human-like names for computer players ("Kaven", "Tomi", "Brelas"): two or three
// syllables, 3 to 8 letters, capitalised, drawn from the engine's seeded Random, so a run's
// names follow from its seed. A name is never repeated within the last kRecent draws.
// Main thread only.
#include <string>

namespace hf {

class NameGenerator {
public:
    static constexpr int kMinLetters = 3;
    static constexpr int kMaxLetters = 8;
    static constexpr int kRecent = 64;

    static std::string Generate();
    // Forgets the recent names (so the same seed gives the same names again).
    static void ForgetRecent();
};

}  // namespace hf
