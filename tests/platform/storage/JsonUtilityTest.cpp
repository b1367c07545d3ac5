/*
 * Turns one sample record into JSON text and back, first in memory and then through files. The
 * tests fix the exact text written, how missing and unknown members are treated, and that a failed
 * parse gives a reason without touching the target record.
 */
#include "platform/storage/JsonUtility.h"

#include <gtest/gtest.h>

#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// Members on purpose not in alphabetical order.
struct Record {
    int32_t quest_index = 0;
    int32_t index = 0;
    int32_t additional_index = -1;
    std::string stat_name;
    std::vector<int32_t> stat_data;
    bool done = false;
    float share = 0.0f;
    // Compares every member, so the round trip checks below cannot overlook one.
    bool operator==(const Record&) const = default;
};
// Lists the members in the order of the struct, which is also their order in the expected text.
HF_JSON_RECORD(Record, quest_index, index, additional_index, stat_name, stat_data, done, share)

TEST(JsonUtilityTest, ARecordIsWrittenCompactWithItsMembersInDeclaredOrder) {
    // 0.5 is exact in binary, so the float prints without stray digits.
    const Record r{3, 0, -1, "", {4, 5}, true, 0.5f};
    EXPECT_EQ(JsonUtility::ToJson(r),
              R"({"quest_index":3,"index":0,"additional_index":-1,"stat_name":"","stat_data":[4,5],"done":true,"share":0.5})");
    Record back;
    ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(r), back));
    EXPECT_EQ(back, r);
}

TEST(JsonUtilityTest, TextThatIsNotUtf8IsWrittenWithAReplacementCharacter) {
    Record r;
    // The byte ff never occurs in UTF-8. It is expected back as ef bf bd, the encoding of U+FFFD,
    // with the letters around it kept.
    r.stat_name = "ki\xffls";
    std::string text;
    ASSERT_NO_THROW(text = JsonUtility::ToJson(r));
    Record back;
    ASSERT_TRUE(JsonUtility::FromJson(text, back));
    EXPECT_EQ(back.stat_name, "ki\xef\xbf\xbdls");
}

TEST(JsonUtilityTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    Record r;
    ASSERT_TRUE(JsonUtility::FromJson(R"({"index":2,"extra":"x"})", r));
    EXPECT_EQ(r.index, 2);
    // The default is -1, so a member that was merely zeroed would be noticed.
    EXPECT_EQ(r.additional_index, -1);
    EXPECT_TRUE(r.stat_name.empty());
}

TEST(JsonUtilityTest, BadTextFailsWithAReasonAndLeavesTheRecordAlone) {
    // Broken syntax comes first, then valid JSON that is no object, then members of the wrong
    // type. In [1,"a"] the first element is good, so the failure comes partway through a member.
    const char* cases[] = {
        "",
        "{",
        R"({"index":})",
        "[1,2]",
        "42",
        R"({"index":"two"})",
        R"({"stat_data":[1,"a"]})",
        R"({"stat_name":5})",
    };
    for (const char* text : cases) {
        // Every member differs from its default, so both a partial write and a reset would show in
        // the comparison.
        Record r{9, 9, 9, "keep", {9}, true, 9.0f};
        const Record before = r;
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJson(text, r, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
        EXPECT_EQ(r, before) << text;
    }
}

TEST(JsonUtilityTest, FilesRoundTripAndAFileErrorNamesTheFile) {
    TempFolder dir;
    const Record r{1, 0, -1, "kills", {}, false, 0.0f};
    ASSERT_TRUE(JsonUtility::WriteFile(dir / "Quest1.json", r));
    Record back;
    ASSERT_TRUE(JsonUtility::ReadFile(dir / "Quest1.json", back));
    EXPECT_EQ(back, r);

    WriteBytes(dir / "bad.json", "{\"index\": nope}");
    std::string error;
    EXPECT_FALSE(JsonUtility::ReadFile(dir / "bad.json", back, &error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace hf::testing
