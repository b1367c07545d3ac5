// The preference store on a disk that is full, through the store's own fault switch
// (StoreFaultInjection::SetDiskFull): a sound store is still played with, read-only, and a
// commit the disk refuses is an error that undoes its group and counts what was lost.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoreFaultInjection.h"
#include "platform/storage/TempFolder.h"

namespace hf::testing {
namespace {

// The disk-full switch is static and outlives a test, so it is cleared on both sides of each one.
// Without the clearing in TearDown, a test that stops early at a failed ASSERT would leave a full
// disk to whatever runs next.
class FullDiskStoreTest : public ::testing::Test {
protected:
    void SetUp() override { StoreFaultInjection::SetDiskFull(false); }
    void TearDown() override { StoreFaultInjection::SetDiskFull(false); }
    std::string file() const { return dir / "prefs.db"; }
    // A store with the player's progress in it, closed.
    void StoreWithProgress() {
        // The store is a local, so it closes when the helper returns and each test opens the file
        // afresh. A failed ASSERT in here ends only this helper, not the test that called it.
        auto store = PreferenceStore::Open(file());
        ASSERT_TRUE(store->SetInt("launch", 4));
        ASSERT_TRUE(store->SetInt("data_10", 838 * 17));
        ASSERT_TRUE(store->SetString("name", "Ada"));
    }
    TempFolder dir;
};

TEST_F(FullDiskStoreTest, AStoreThatCannotBeOpenedForWritingIsPlayedReadOnlyWithItsValuesAndOneErrorLine) {
    StoreWithProgress();
    // The switch goes on after the progress is written and before Open, so that opening itself
    // meets the full disk.
    StoreFaultInjection::SetDiskFull(true);
    LogCapture log;
    auto store = PreferenceStore::Open(file());
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(store->readOnly());
    EXPECT_EQ(store->GetInt("launch"), 4) << "not taken for a first launch";
    EXPECT_EQ(store->GetInt("data_10"), 838 * 17);
    EXPECT_EQ(store->GetString("name"), "Ada");
    EXPECT_EQ(log.Count("progress will not be saved", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("", LogLevel::Error), 1) << "one line says it all";
    EXPECT_FALSE(store->SetInt("launch", 5));
    EXPECT_EQ(store->GetInt("launch"), 4);
    // A read-only store turns the write down at once and leaves the count alone. A store opened
    // for writing does count a refused write, as the next test shows.
    EXPECT_EQ(store->unsaved(), 0u) << "nothing was promised";
    store.reset();

    StoreFaultInjection::SetDiskFull(false);
    auto later = PreferenceStore::Open(file());
    EXPECT_FALSE(later->readOnly());
    EXPECT_EQ(later->GetInt("data_10"), 838 * 17) << "the store is intact";
    EXPECT_TRUE(later->movedAsideTo().empty());
}

TEST_F(FullDiskStoreTest, ACommitTheDiskRefusesIsOneErrorUndoesItsGroupAndCountsItsWrites) {
    StoreWithProgress();
    auto store = PreferenceStore::Open(file());
    ASSERT_FALSE(store->readOnly());
    // Room runs out only after the store was opened for writing, so the refusal comes from the
    // writes and not from Open.
    StoreFaultInjection::SetDiskFull(true);
    LogCapture log;
    ASSERT_TRUE(store->BeginGroup());
    // The results of these three are not checked, because the verdict on a group is the one
    // EndGroup gives.
    store->SetInt("data_10", 900 * 17);
    store->SetInt("xp", 150);
    store->SetInt("win_streak", 2);
    EXPECT_FALSE(store->EndGroup());
    EXPECT_EQ(log.Count("could not commit a group of 3 writes", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("", LogLevel::Error), 1) << "no second line about undoing it";
    EXPECT_EQ(store->unsaved(), 3u);
    // The read must fall back from the 15300 written in the group to the stored 14246.
    EXPECT_EQ(store->GetInt("data_10"), 838 * 17) << "the group is undone whole";
    EXPECT_FALSE(store->HasKey("xp"));
    EXPECT_FALSE(store->inGroup());

    EXPECT_FALSE(store->SetInt("xp", 160)) << "a single write is refused as well";
    // Three writes from the undone group plus this single one make 4; the count adds up over the
    // life of the store.
    EXPECT_EQ(store->unsaved(), 4u);
    EXPECT_EQ(log.Count("could not write 'xp'", LogLevel::Error), 1);

    StoreFaultInjection::SetDiskFull(false);
    EXPECT_TRUE(store->SetInt("xp", 170)) << "with room again the store goes on";
    store.reset();
    auto later = PreferenceStore::Open(file());
    EXPECT_EQ(later->GetInt("xp"), 170);
    EXPECT_EQ(later->GetInt("data_10"), 838 * 17);
    EXPECT_TRUE(later->CheckIntegrity());
}

TEST_F(FullDiskStoreTest, AWriteTheDiskRefusesInsideAGroupUndoesTheWholeGroupAndRefusesTheRest) {
    StoreWithProgress();
    auto store = PreferenceStore::Open(file());
    ASSERT_TRUE(store->BeginGroup());
    ASSERT_TRUE(store->SetInt("launch", 5));
    StoreFaultInjection::SetDiskFull(true);
    LogCapture log;
    // More than the page cache holds, so the group spills to the disk before its commit.
    const std::string page(64 * 1024, 'x');
    int refused = 0;
    // Starts at 1 for the "launch" write already in the group. The loop adds 80, refused or not,
    // so it ends at 81.
    int writes = 1;
    // 80 strings of 64 KiB come to 5 MiB, which forces pages out to the disk while the group is
    // still open.
    for (int i = 0; i < 80; ++i, ++writes) refused += store->SetString("big" + std::to_string(i), page) ? 0 : 1;
    ASSERT_GT(refused, 0) << "the disk refused a write of the group";
    EXPECT_FALSE(store->EndGroup());
    EXPECT_EQ(log.Count("its group of writes is undone", LogLevel::Error), 1);
    EXPECT_EQ(log.Count("", LogLevel::Error), 1) << "one line for the group";
    // All 81 writes are lost: those accepted before the refusal are undone with the group, and
    // those after it never got in.
    EXPECT_EQ(store->unsaved(), static_cast<size_t>(writes));
    EXPECT_EQ(store->GetInt("launch"), 4) << "nothing of the group is kept";
    EXPECT_FALSE(store->HasKey("big0"));
    StoreFaultInjection::SetDiskFull(false);
    store.reset();
    auto later = PreferenceStore::Open(file());
    EXPECT_EQ(later->GetInt("launch"), 4);
    // Only "launch", "data_10" and "name" from the helper remain, so no "big" key slipped in.
    EXPECT_EQ(later->Keys().size(), 3u);
    EXPECT_TRUE(later->CheckIntegrity());
}

}  // namespace
}  // namespace hf::testing
