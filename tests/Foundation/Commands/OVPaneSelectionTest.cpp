#include "OVPaneSelection.h"

#include "OVGenericRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ranges = std::vector<OVGenericRange<int>>;

// A pane as the display-pane base has it: with text it answers and takes a
// selection, without text it answers an empty list and ignores one.
class FakePane
{
public:
    explicit FakePane(bool hasText, Ranges selection = {})
        : mHasText(hasText), mSelection(std::move(selection))
    {}

    Ranges GetSelectedRanges() const { return mHasText ? mSelection : Ranges{}; }
    void SelectRanges(const Ranges& ranges)
    {
        ++mSelectCalls;
        if (mHasText && !ranges.empty())
            mSelection = {ranges.front()};
    }

    bool mHasText;
    Ranges mSelection;
    int mSelectCalls = 0;
};

TEST(OVPaneSelectionTest, NewPaneTakesTheOldPanesSelection)
{
    const FakePane source(true, {{12, 40}});
    FakePane target(true, {{0, 0}});
    CopyPaneSelection(target, source);
    EXPECT_EQ(target.mSelection, (Ranges{{12, 40}}));
}

TEST(OVPaneSelectionTest, PaneWithoutTextGivesAndTakesNothing)
{
    const FakePane noText(false, {{5, 9}});
    FakePane target(true, {{1, 2}});
    CopyPaneSelection(target, noText);
    EXPECT_EQ(target.mSelectCalls, 1);
    EXPECT_EQ(target.mSelection, (Ranges{{1, 2}}));

    FakePane noTextTarget(false);
    const FakePane source(true, {{3, 4}});
    CopyPaneSelection(noTextTarget, source);
    EXPECT_TRUE(noTextTarget.mSelection.empty());
}

} // namespace
