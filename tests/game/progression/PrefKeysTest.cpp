/*
 * Checks the preference key list for duplicates and order, the kind reported for a key name, and
 * the text of the keys built from an index.
 */
#include "game/progression/PrefKeys.h"

#include <gtest/gtest.h>

#include <set>

namespace hf::testing {
namespace {

TEST(PrefKeysTest, EveryFixedKeyIsNamedOnceWithTheFirstLaunchKeysFirst) {
    const auto fixed = prefs::FixedKeys();
    const auto first = prefs::FirstLaunchValues();
    // The 22 first-launch keys are the start of the 42 fixed ones, so the loop below can compare
    // both lists by the same index.
    ASSERT_EQ(first.size(), 22u);
    ASSERT_EQ(fixed.size(), 42u);
    std::set<std::string_view> names;
    // The insert reports false for a name that is already in the set, which catches a duplicate
    // and names it.
    for (const auto& k : fixed) EXPECT_TRUE(names.insert(k.key).second) << "named twice: " << k.key;
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(fixed[i].key, first[i].key);
        EXPECT_EQ(fixed[i].kind, first[i].kind);
    }
    EXPECT_EQ(first.front().key, "launch");
    EXPECT_EQ(first.back().key, "hero");
}

TEST(PrefKeysTest, KindsOfFixedAndDynamicKeys) {
    struct Case {
        std::string key;
        std::optional<PrefKind> kind;
    };
    // An index must be plain decimal digits: "hero_" has none, "hero_03" has a leading zero,
    // "hero_3a" ends in a letter and "lData_-1" has a sign. Names are case-sensitive, so "Volume"
    // has no kind, while "hero" without an index is a fixed key.
    const Case cases[] = {
        {"volume", PrefKind::Float},
        {"music", PrefKind::Float},
        {"effects", PrefKind::Float},
        {"name", PrefKind::String},
        {"Warning!", PrefKind::String},
        {"launch", PrefKind::Int},
        {"data_39", PrefKind::Int},
        {"map_index", PrefKind::Int},
        {"stat_kills", PrefKind::Int},
        {"difficulty", PrefKind::Int},
        {prefs::HeroKey(0), PrefKind::Int},
        {prefs::HeroLevelKey(12), PrefKind::Int},
        {prefs::PrimaryGunKey(3), PrefKind::Int},
        {prefs::SecondaryGunKey(40), PrefKind::Int},
        {"hero", PrefKind::Int},
        {"hero_", std::nullopt},
        {"hero_03", std::nullopt},
        {"hero_3a", std::nullopt},
        {"lData_-1", std::nullopt},
        {"Volume", std::nullopt},
        {"primary_gun", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(prefs::KindOf(c.key), c.kind) << c.key;
}

TEST(PrefKeysTest, DynamicKeysAreThePrefixAndTheDecimalIndex) {
    EXPECT_EQ(prefs::HeroKey(2), "hero_2");
    EXPECT_EQ(prefs::HeroLevelKey(10), "lData_10");
    EXPECT_EQ(prefs::PrimaryGunKey(0), "primary_gun_0");
    EXPECT_EQ(prefs::SecondaryGunKey(7), "secondary_gun_7");
}

}  // namespace
}  // namespace hf::testing
