#include "OVParagraphDataMgr.h"

#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVSPParagraphDataMgr.h"
#include "OVStreamObjectVector.h"
#include "OVTextParagraphRun.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLUserDataCollection.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

// Paragraphs [0, 3), [3, 7), [7, 12) and [12, 15); runs on the second and
// the third.
const std::string kParagraphDataText = "Aa\rBbb\rCccc\rDd\r";

// An edit: the text deleted at the position, then the text inserted there,
// each reported to the manager as the text object reports the engine's
// changes (unless told not to).
struct Edit
{
    int mPosition;
    int mDeleted;
    std::string mInserted;
    bool mReported = true;
};

// A run after the edits: its range and which of the first runs it is
// (0 and 1, told apart by their user data, which copies share).
struct RunSeen
{
    OVGenericRange<int> mRange;
    int mWhich;
    bool operator==(const RunSeen&) const = default;
};

void PrintTo(const RunSeen& run, std::ostream* out)
{
    *out << "[" << run.mRange.mStart << ", " << run.mRange.mEnd << ") run " << run.mWhich;
}

struct Case
{
    const char* mWhat;
    std::vector<Edit> mEdits;
    std::string mText;
    std::vector<RunSeen> mRuns;
    // The runs are fitted again afterwards from their starts alone.
    bool mRederive = false;
};

class OVParagraphDataMgrTest : public QuireTextTest
{
protected:
    void SetUp() override { SetText(mText, kParagraphDataText); }

    // Puts a run on the paragraph of each offset and answers the user data
    // collections that identify them.
    template <class Manager> std::vector<const void*> AddRuns(Manager& manager)
    {
        manager.SetText(&mText);
        std::vector<const void*> ids;
        for (int offset : {5, 8}) {
            typename std::remove_pointer_t<decltype(manager.GetRun(0))> data;
            ids.push_back(data.GetUserData().get());
            manager.SetRunData(data, offset);
        }
        return ids;
    }

    template <class Manager> void Apply(Manager& manager, const Edit& edit)
    {
        if (edit.mDeleted > 0) {
            mText.ReplaceText("", OVRangeSpec(edit.mPosition, edit.mPosition + edit.mDeleted),
                              false, false);
            if (edit.mReported)
                manager.TextChanged(-edit.mDeleted, edit.mPosition);
        }
        if (!edit.mInserted.empty()) {
            mText.ReplaceText(edit.mInserted, OVRangeSpec(edit.mPosition, edit.mPosition), false,
                              false);
            if (edit.mReported)
                manager.TextChanged(static_cast<int>(edit.mInserted.size()), edit.mPosition);
        }
    }

    template <class Manager> std::vector<RunSeen> RunsAfter(const Case& c)
    {
        SetText(mText, kParagraphDataText);
        Manager manager;
        const std::vector<const void*> ids = AddRuns(manager);
        for (const Edit& edit : c.mEdits)
            Apply(manager, edit);
        if (c.mRederive)
            manager.TextChanged(0, 0);
        EXPECT_EQ(Text(mText), c.mText);
        std::vector<RunSeen> runs;
        for (int i = 0; manager.GetRun(i); ++i) {
            const auto* run = manager.GetRun(i);
            const auto which = std::find(ids.begin(), ids.end(), run->GetUserData().get());
            runs.push_back({run->GetRange(), static_cast<int>(which - ids.begin())});
        }
        return runs;
    }

    OVQuireText mText{nullptr, nullptr};
};

TEST_F(OVParagraphDataMgrTest, RunsFollowTheirParagraphsThroughEdits)
{
    const Case cases[] = {
        {"typing inside a run's paragraph stretches it and moves the later run",
         {{4, 0, "x"}},
         "Aa\rBxbb\rCccc\rDd\r",
         {{{3, 8}, 0}, {{8, 13}, 1}}},
        {"typing after the last run moves nothing",
         {{13, 0, "x"}},
         "Aa\rBbb\rCccc\rDxd\r",
         {{{3, 7}, 0}, {{7, 12}, 1}}},
        {"typing before the first run moves both with their paragraphs",
         {{1, 0, "x"}},
         "Axa\rBbb\rCccc\rDd\r",
         {{{4, 8}, 0}, {{8, 13}, 1}}},
        {"a return at a paragraph's first character moves its run down",
         {{3, 0, "\r"}},
         "Aa\r\rBbb\rCccc\rDd\r",
         {{{4, 8}, 0}, {{8, 13}, 1}}},
        {"a return inside a paragraph leaves its run on the first part",
         {{5, 0, "\r"}},
         "Aa\rBb\rb\rCccc\rDd\r",
         {{{3, 6}, 0}, {{8, 13}, 1}}},
        {"a return before a paragraph's mark leaves its run where it is",
         {{6, 0, "\r"}},
         "Aa\rBbb\r\rCccc\rDd\r",
         {{{3, 7}, 0}, {{8, 13}, 1}}},
        {"pasted text with a return leaves the run on the first part",
         {{4, 0, "x\ry"}},
         "Aa\rBx\rybb\rCccc\rDd\r",
         {{{3, 6}, 0}, {{10, 15}, 1}}},
        {"a paragraph deleted from its start through its mark loses its run",
         {{3, 4, ""}},
         "Aa\rCccc\rDd\r",
         {{{3, 8}, 1}}},
        {"deleting both run paragraphs removes both runs", {{3, 9, ""}}, "Aa\rDd\r", {}},
        {"a run starting inside the deletion and reaching past it survives at its start",
         {{1, 8, ""}},
         "Acc\rDd\r",
         {{{0, 4}, 1}}},
        {"deleting the mark between two run paragraphs keeps the earlier run",
         {{6, 1, ""}},
         "Aa\rBbbCccc\rDd\r",
         {{{3, 11}, 0}}},
        {"deleting before the runs moves them",
         {{0, 1, ""}},
         "a\rBbb\rCccc\rDd\r",
         {{{2, 6}, 0}, {{6, 11}, 1}}},
        {"replacing text inside a run's paragraph",
         {{4, 2, "xyz"}},
         "Aa\rBxyz\rCccc\rDd\r",
         {{{3, 8}, 0}, {{8, 13}, 1}}},
        {"a change of 0 re-derives every run from its start and merges duplicates",
         {{6, 1, "", false}},
         "Aa\rBbbCccc\rDd\r",
         {{{3, 11}, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(RunsAfter<OVSPParagraphDataMgr>(c), c.mRuns) << "script";
        EXPECT_EQ(RunsAfter<OVParagraphDataMgr<OVTextParagraphRun>>(c), c.mRuns) << "rich text";
    }
}

TEST_F(OVParagraphDataMgrTest, SetRunDataCopiesTheDataOntoTheParagraph)
{
    OVSPParagraphDataMgr manager;
    manager.SetText(&mText);
    OVSPParagraphRun data;
    data.SetNumber("12");
    data.SetCastListBuilt(true);
    manager.SetRunData(data, 9);
    data.SetNumber("1");
    manager.SetRunData(data, 0);
    ASSERT_EQ(manager.GetRunCount(), 2u);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(0, 3));
    EXPECT_EQ(manager.GetRun(0)->GetNumber(), "1");
    EXPECT_EQ(manager.GetRun(1)->GetRange(), OVGenericRange<int>(7, 12));
    EXPECT_EQ(manager.GetRun(1)->GetNumber(), "12");
    // A new run takes the data, not the states of the moment.
    EXPECT_FALSE(manager.GetRun(1)->IsCastListBuilt());

    // Data of the other run class is refused and places no run.
    EXPECT_THROW(manager.SetRunData(OVTextParagraphRun({0, 3}), 4), std::bad_cast);
    EXPECT_EQ(manager.GetRunCount(), 2u);
}

TEST_F(OVParagraphDataMgrTest, RunsRemovedBeforeOthersLeaveThemTheirStates)
{
    OVSPParagraphDataMgr manager;
    AddRuns(manager);
    manager.GetRun(0)->SetNoteIconHighlighted(true);
    manager.GetRun(1)->SetCastListBuilt(true);
    mText.ReplaceText("", OVRangeSpec(3, 7), false, false);
    manager.TextChanged(-4, 3);
    ASSERT_EQ(manager.GetRunCount(), 1u);
    EXPECT_TRUE(manager.GetRun(0)->IsCastListBuilt());
    EXPECT_FALSE(manager.GetRun(0)->IsNoteIconHighlighted());
}

TEST_F(OVParagraphDataMgrTest, RunsReadFromAFileBeyondTheTextMoveWithoutOverflowing)
{
    std::vector<OVSPParagraphRun> stored;
    stored.emplace_back(OVGenericRange<int>{3, 7}, "1", "", "", 0, "");
    stored.emplace_back(OVGenericRange<int>{INT_MAX - 3, INT_MAX}, "2", "", "", 0, "");
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        OVStreamObjectVector<OVSPParagraphRun> list(&stored);
        writer.WriteObject(list);
    }
    memory.SetPosition(0);
    OVIStream reader(memory);
    OVSPParagraphDataMgr manager;
    manager.Read(reader);
    manager.SetText(&mText);
    // An unset run too, as a caller that has not yet placed it leaves it.
    manager.InsertRunAt(INT_MAX);

    mText.ReplaceText("xxxxx", OVRangeSpec(0, 0), false, false);
    manager.TextChanged(5, 0);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(8, 12));
    EXPECT_EQ(manager.GetRun(1)->GetRange(), OVGenericRange<int>(INT_MAX, INT_MAX));

    // A deletion fits every run to the text again.
    mText.ReplaceText("", OVRangeSpec(0, 5), false, false);
    manager.TextChanged(-5, 0);
    ASSERT_GE(manager.GetRunCount(), 2u);
    EXPECT_EQ(manager.GetRun(0)->GetRange(), OVGenericRange<int>(3, 7));
    for (int i = 1; manager.GetRun(i); ++i)
        EXPECT_LE(manager.GetRun(i)->GetRange().mEnd, mText.GetTextLength()) << i;
}

TEST_F(OVParagraphDataMgrTest, UserDataOffsetsFollowTypingInTheirParagraph)
{
    OVParagraphDataMgr<OVTextParagraphRun> manager;
    manager.SetText(&mText);
    OVTextParagraphRun data;
    std::shared_ptr<OVXML> item = OVXMLFactory::Instance()->CreateXML();
    item->CreateDocument("root");
    item->CreateChild("Mark");
    item->SetIntAttribute("Offset", 2);
    data.GetUserData()->Add(item);
    manager.SetRunData(data, 3);

    const auto offset = [&] {
        item->SetCurrentNode(item->GetRootElement());
        item->GoToChild("Mark");
        return item->GetAttribute("Offset");
    };
    // "Bbb": typed before the offset, it moves; typed after it, it stays.
    mText.ReplaceText("x", OVRangeSpec(4, 4), false, false);
    manager.TextChanged(1, 4);
    EXPECT_EQ(offset(), "3");
    mText.ReplaceText("x", OVRangeSpec(7, 7), false, false);
    manager.TextChanged(1, 7);
    EXPECT_EQ(offset(), "3");
    // Deleted with the character it marked.
    mText.ReplaceText("", OVRangeSpec(5, 7), false, false);
    manager.TextChanged(-2, 5);
    EXPECT_EQ(offset(), "");
}

} // namespace
