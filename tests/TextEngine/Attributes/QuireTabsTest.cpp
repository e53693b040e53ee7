/*
 * Checks tab stops, which are kept in paragraph records and identified by their position. Tabs are
 * set one at a time or from a list, optionally filtered by a parallel list of flags, and are read
 * back either from one paragraph or merged over several. The lists live in memory refs that a test
 * creates, sizes, fills and disposes of itself. The tests share a text of three paragraphs, so a
 * change to one can be checked against its neighbours.
 */
#include "QuireTabs.h"
#include "QuireAttributeTestSupport.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

namespace {

class QuireTabsTest : public QuireAttributeFixture
{
protected:
    void SetUp() override
    {
        QuireAttributeFixture::SetUp();
        // The paragraphs are [0, 4), [4, 8) and [8, 13); offsets 0 and 5 used below fall in the
        // first and the second.
        QuireInsertData(mDocument, "one\rtwo\rthree", 0);
    }

    void SetTab(std::int32_t offset, tab_stop tab)
    {
        // An empty range is enough, because a paragraph change covers the whole paragraph holding
        // the offset.
        const std::int32_t range[2] = {offset, offset};
        quire_set_tab(mDocument, range, &tab, 0);
    }

    // Reads the one paragraph that holds the offset. With a single paragraph there is nothing to
    // disagree, so the mask is dropped.
    par_info ParAt(std::int32_t offset)
    {
        par_info par{};
        par_info mask{};
        const std::int32_t range[2] = {offset, offset};
        quire_get_par_info(mDocument, range, false, &par, &mask);
        return par;
    }

    // Makes a list with no records in it; the size is that of one record. The caller sets the
    // count before writing records, and disposes of the ref.
    quire_memory_ref NewRef(std::uint16_t size)
    {
        return quire_new_memory(&mMemory, size, 0, 0, false);
    }
};

// The third call finds 72 already in slot 0 and replaces it there, so 36 stays second. Deleting 72
// then moves 36 down to slot 0 and leaves slot 1 zeroed.
TEST_F(QuireTabsTest, ATabReplacesAtItsPositionKindZeroDeletesOthersAppend)
{
    SetTab(0, {1, 0, 72, 0});
    SetTab(0, {1, 0, 36, 0});
    SetTab(0, {2, '.', 72, 0});
    par_info par = ParAt(0);
    ASSERT_EQ(par.num_tabs, 2);
    EXPECT_EQ(par.tabs[0], (tab_stop{2, '.', 72, 0}));
    EXPECT_EQ(par.tabs[1].position, 36) << "new tabs are appended, not sorted";

    SetTab(0, {0, 0, 72, 0});
    par = ParAt(0);
    ASSERT_EQ(par.num_tabs, 1);
    EXPECT_EQ(par.tabs[0].position, 36);
    EXPECT_EQ(par.tabs[1], tab_stop{}) << "the freed slot is cleared";
    EXPECT_EQ(ParAt(5).num_tabs, 0) << "other paragraphs keep theirs";

    SetTab(0, {0, 0, 500, 0}); // deleting a tab that is not there
    EXPECT_EQ(ParAt(0).num_tabs, 1);
}

// A full record refuses even changes that need no extra slot. The tabs stand at 10 to 320, so the
// three changes are a replacement at 10, a deletion at 20 and an addition at 999.
TEST_F(QuireTabsTest, AParagraphHoldingThirtyTwoTabsAcceptsNoChange)
{
    quire_memory_ref tabs = NewRef(sizeof(tab_stop));
    quire_set_memory_count(tabs, kQuireMaxTabs);
    auto* stops = quire_records_of<tab_stop>(tabs);
    for (int i = 0; i < kQuireMaxTabs; ++i)
        stops[i] = {1, 0, 10 * (i + 1), 0};
    const std::int32_t range[2] = {0, 0};
    quire_set_tabs(mDocument, range, tabs, nullptr, 0);
    quire_dispose_memory(tabs);
    const par_info full = ParAt(0);
    ASSERT_EQ(full.num_tabs, kQuireMaxTabs);

    for (const tab_stop& change :
         {tab_stop{3, 0, 10, 0}, tab_stop{0, 0, 20, 0}, tab_stop{1, 0, 999, 0}}) {
        SetTab(0, change);
        const par_info after = ParAt(0);
        EXPECT_EQ(after.num_tabs, kQuireMaxTabs);
        EXPECT_TRUE(std::equal(std::begin(after.tabs), std::end(after.tabs), std::begin(full.tabs)))
            << change.position;
    }
}

TEST_F(QuireTabsTest, ApplyFlagsChooseWhichGivenTabsApply)
{
    quire_memory_ref tabs = NewRef(sizeof(tab_stop));
    quire_set_memory_count(tabs, 2);
    quire_records_of<tab_stop>(tabs)[0] = {1, 0, 10, 0};
    quire_records_of<tab_stop>(tabs)[1] = {1, 0, 20, 0};
    quire_memory_ref flags = NewRef(sizeof(std::int32_t));
    quire_set_memory_count(flags, 2);
    // Flags pair with tabs by index: 0 skips the tab at 10, and 1 lets the one at 20 through.
    // Passing null instead applies the whole list.
    quire_records_of<std::int32_t>(flags)[0] = 0;
    quire_records_of<std::int32_t>(flags)[1] = 1;
    const std::int32_t range[2] = {0, 0};
    quire_set_tabs(mDocument, range, tabs, flags, 0);
    quire_dispose_memory(tabs);
    quire_dispose_memory(flags);
    const par_info par = ParAt(0);
    ASSERT_EQ(par.num_tabs, 1);
    EXPECT_EQ(par.tabs[0].position, 20);
}

// Reading merges the tabs of the paragraphs by position, giving one entry for 72 and one for 144.
// The parallel list says -1 where the paragraphs that have tabs agree, and 0 at 144, where the
// kinds are 1 and 2.
TEST_F(QuireTabsTest, ReadingTabsGivesEachItsConsistency)
{
    SetTab(0, {1, 0, 72, 0});
    SetTab(0, {1, 0, 144, 0});
    SetTab(5, {1, 0, 72, 0});
    SetTab(5, {2, 0, 144, 0});
    // The record size given here does not matter to the read: both lists come back counted in
    // their own record types.
    quire_memory_ref tabs = NewRef(1);
    quire_memory_ref consistency = NewRef(1);
    const std::int32_t all[2] = {0, 13};
    quire_get_tabs(mDocument, all, tabs, consistency, nullptr);
    ASSERT_EQ(quire_get_memory_count(tabs), 2);
    ASSERT_EQ(quire_get_memory_count(consistency), 2);
    EXPECT_EQ(quire_records_of<tab_stop>(tabs)[0].position, 72);
    EXPECT_EQ(quire_records_of<std::int32_t>(consistency)[0], -1)
        << "shared by both paragraphs that have tabs; the third has none";
    EXPECT_EQ(quire_records_of<std::int32_t>(consistency)[1], 0) << "its kinds differ";

    // Reading the first paragraph alone replaces the earlier contents, and with one kind at 144
    // the tab is consistent again.
    const std::int32_t first[2] = {0, 0};
    quire_get_tabs(mDocument, first, tabs, consistency, nullptr);
    EXPECT_EQ(quire_get_memory_count(tabs), 2);
    EXPECT_EQ(quire_records_of<std::int32_t>(consistency)[1], -1);
    quire_dispose_memory(tabs);
    quire_dispose_memory(consistency);
}

TEST_F(QuireTabsTest, TabFlagsChangeTheSharedRecordsInPlace)
{
    SetTab(0, {1, 0, 72, 0});
    SetTab(0, {1, 0, 144, 0});
    quire_memory_ref values = NewRef(sizeof(std::int32_t));
    quire_set_memory_count(values, 3);
    // The flag values are joined to the tab type by slot, leaving its kind in place: 1 with
    // 0x10000 gives 0x10001. The third value has no tab to go to, since the paragraph holds two.
    quire_records_of<std::int32_t>(values)[0] = 0x10000;
    quire_records_of<std::int32_t>(values)[1] = 0;
    quire_records_of<std::int32_t>(values)[2] = 0x20000;
    const std::int32_t range[2] = {0, 0};
    quire_set_tab_flags(mDocument, range, values, true, 0);
    quire_dispose_memory(values);
    par_info par = ParAt(0);
    EXPECT_EQ(par.tabs[0].tab_type, 0x10001);
    EXPECT_EQ(par.tabs[1].tab_type, 1);
    EXPECT_EQ(par.tabs[2].tab_type, 0) << "only tabs the record holds";

    quire_clear_tab_flags(mDocument, range, true, 0);
    EXPECT_EQ(ParAt(0).tabs[0].tab_type, 1);
}

TEST_F(QuireTabsTest, TheTabBaseIsKept)
{
    quire_set_tab_base(mDocument, -2);
    EXPECT_EQ(quire_get_tab_base(mDocument), -2);
}

} // namespace
