/*
 * Draws batches of generated names and checks their shape, their spacing before a repeat and their
 * dependence on the seed. The generator draws on the shared random state and also remembers recent
 * names, so a reproducible run has to reset both. Draw does so by hand, while the engine test
 * relies on constructing a new Engine.
 */
#include "platform/device/NameGenerator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"

namespace hf::testing {
namespace {

std::vector<std::string> Draw(uint64_t seed, int count) {
    // Seeding alone is not enough: names remembered from an earlier batch could change which draws
    // are accepted.
    Random::InitState(seed);
    NameGenerator::ForgetRecent();
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(NameGenerator::Generate());
    return names;
}

TEST(NameGeneratorTest, EachNewEngineOfOneSeedDrawsTheSameNames) {
    auto names = [] {
        // The engine dies when the lambda returns, so the two runs never overlap.
        Engine engine(EngineConfig{.seed = 5});
        std::vector<std::string> out;
        for (int i = 0; i < 10; ++i) out.push_back(NameGenerator::Generate());
        return out;
    };
    const auto first = names();
    EXPECT_EQ(names(), first) << "the second engine does not skip the first one's names";
}

TEST(NameGeneratorTest, NamesAreShortCapitalisedWordsWithAVowel) {
    for (const std::string& name : Draw(11, 300)) {
        ASSERT_GE(name.size(), 3u) << name;
        ASSERT_LE(name.size(), 8u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(name[0]))) << name;
        for (size_t i = 1; i < name.size(); ++i) EXPECT_TRUE(std::islower(static_cast<unsigned char>(name[i]))) << name;
        EXPECT_NE(name.find_first_of("aeiouAEIOU"), std::string::npos) << name;
    }
}

TEST(NameGeneratorTest, DistinctDrawsGiveDistinctNamesWithinTheRecentWindow) {
    for (uint64_t seed : {1u, 2u, 3u, 99u}) {
        const auto names = Draw(seed, 400);
        // Slides a window of kRecent names along the batch in steps of 17; a set as large as the
        // window means no repeat inside it. Repeats further apart are allowed, hence only more
        // than 350 distinct names out of 400 below.
        for (size_t start = 0; start + NameGenerator::kRecent <= names.size(); start += 17) {
            const std::set<std::string> window(names.begin() + start, names.begin() + start + NameGenerator::kRecent);
            ASSERT_EQ(window.size(), static_cast<size_t>(NameGenerator::kRecent)) << "seed " << seed << " at " << start;
        }
        EXPECT_GT(std::set<std::string>(names.begin(), names.end()).size(), 350u) << "the name space is wide";
    }
}

TEST(NameGeneratorTest, TheSameSeedGivesTheSameNamesAndAnotherSeedOthers) {
    EXPECT_EQ(Draw(5, 20), Draw(5, 20));
    EXPECT_NE(Draw(5, 20), Draw(6, 20));
}

}  // namespace
}  // namespace hf::testing
