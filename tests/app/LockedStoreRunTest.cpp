// A run whose store another program keeps locked past the close wait: the run says how much of
// its progress was lost, fails, and reports the balances the store really holds.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/TempFolder.h"
#include "support/RunProcess.h"

namespace hf::testing {
namespace {

struct RunResult {
    int code = -1;
    nlohmann::json summary;
};

// The game in this process; its summary line from standard output.
RunResult PlayInProcess(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"herofront", "--headless"};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<const char*> argv;
    for (const auto& a : all) argv.push_back(a.c_str());
    ::testing::internal::CaptureStdout();
    RunResult r;
    r.code = RunApp(static_cast<int>(argv.size()), argv.data());
    const std::string last = LastLine(::testing::internal::GetCapturedStdout());
    if (last.rfind("{\"summary\"", 0) == 0) r.summary = nlohmann::json::parse(last)["summary"];
    return r;
}

// Another program holding the store's write lock until it is destroyed or lets go.
class LockHolder {
public:
    explicit LockHolder(const std::string& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder() {
        LetGo();
        sqlite3_close(db_);
    }
    bool locked() const { return locked_; }
    void LetGo() {
        if (locked_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        locked_ = false;
    }

private:
    sqlite3* db_ = nullptr;
    bool locked_ = false;
};

// Closing waits this long instead of 30 s, so the lock outlasts the wait quickly.
struct ShortCloseWait {
    ShortCloseWait() { PreferenceStore::SetCloseWaitLimit(std::chrono::milliseconds(300)); }
    ~ShortCloseWait() { PreferenceStore::SetCloseWaitLimit(std::chrono::milliseconds(30000)); }
};

TEST(LockedStoreRunTest, APaidMatchWhoseStoreStaysLockedFailsCountsTheLostWritesAndReportsTheStoredBalances) {
    TempFolder dir;
    const std::string data = dir / "data";
    const RunResult first = PlayInProcess({"--scene", "demolition", "--frames", "2", "--data-dir", data});
    ASSERT_EQ(first.code, 0);
    const nlohmann::json before = first.summary["balances"];
    ASSERT_EQ(first.summary["unsaved"], 0);

    RunResult locked;
    {
        ShortCloseWait shortWait;
        LockHolder other(data + "/prefs.db");
        ASSERT_TRUE(other.locked());
        locked = PlayInProcess({"--scene", "demolition", "--bots", "30", "--autoplay", "--seconds", "30", "--data-dir", data});
    }
    ASSERT_NE(locked.summary["result"], "none") << "the match must pay to test this: " << locked.summary.dump();
    EXPECT_NE(locked.summary["rewards"]["cups"], 0) << "the match paid its prize";
    EXPECT_EQ(locked.code, 3) << "progress was lost";
    EXPECT_GT(locked.summary["unsaved"].get<int>(), 0);
    EXPECT_GE(locked.summary["log_errors"].get<int>(), 1);
    EXPECT_EQ(locked.summary["balances"], before) << "the store holds what it held before the match";

    const RunResult later = PlayInProcess({"--scene", "demolition", "--frames", "2", "--data-dir", data});
    ASSERT_EQ(later.code, 0);
    EXPECT_EQ(later.summary["balances"], locked.summary["balances"]) << "a later run reads what the summary said";
}

}  // namespace
}  // namespace hf::testing
