/*
 * Builds pronounceable names from random syllables and redraws those that are too short, too long
 * or recently given out. The recent names live in one list for the whole process, shared by
 * Generate and ForgetRecent.
 */
#include "platform/device/NameGenerator.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string_view>

#include "platform/core/Random.h"

namespace hf {
namespace {

// Repeats weight the common sounds.
constexpr std::array<std::string_view, 26> kOnsets = {
    "b", "d", "f", "g", "h", "k", "l", "m", "n", "p", "r", "s", "t",
    "v", "z", "br", "dr", "kr", "st", "tr", "sh", "j", "l", "m", "r", "",
};
constexpr std::array<std::string_view, 9> kVowels = {"a", "e", "i", "o", "u", "a", "e", "o", "ai"};
constexpr std::array<std::string_view, 10> kCodas = {"", "", "", "n", "r", "s", "l", "x", "m", "k"};

template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& list) {
    // Needs Range to exclude its upper bound, as index N would lie past the end.
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(N)))];
}

// Joins two or three onset and vowel pairs and one coda: "br", "a", "", "i" and "n" give "Brain".
// No vowel entry is empty, so name[0] exists even when the onset is.
std::string Draw() {
    const int syllables = Random::Range(0, 10) < 7 ? 2 : 3;
    std::string name;
    for (int i = 0; i < syllables; ++i) {
        name += Pick(kOnsets);
        name += Pick(kVowels);
    }
    name += Pick(kCodas);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::deque<std::string>& Recent() {
    static std::deque<std::string> recent;
    return recent;
}

}  // namespace

std::string NameGenerator::Generate() {
    auto& recent = Recent();
    // Declared outside the loop because the last draw is used after it.
    std::string name;
    // The name space holds tens of thousands of names, so a few redraws always find a fresh one.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        name = Draw();
        const auto letters = static_cast<int>(name.size());
        if (letters < kMinLetters || letters > kMaxLetters) continue;
        if (std::find(recent.begin(), recent.end(), name) == recent.end()) break;
    }
    recent.push_back(name);
    // Dropping the oldest entry keeps at most kRecent names, so a name can come up again once that
    // many others have followed it.
    if (static_cast<int>(recent.size()) > kRecent) recent.pop_front();
    return name;
}

void NameGenerator::ForgetRecent() { Recent().clear(); }

}  // namespace hf
