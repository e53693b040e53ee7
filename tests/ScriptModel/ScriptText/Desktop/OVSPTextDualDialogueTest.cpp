/*
 * Takes dual-dialogue blocks through expanding into plain paragraphs and collapsing back, and
 * checks text, selection, revision mode and the list of expanded blocks at each stage.
 * ThreePassages builds the collapsed starting state and keeps the expanded text for comparison,
 * while the delegate records or refuses the edits that the round trip offers. Further tests read
 * back data written while expanded, and remove paragraphs that carry script notes. A delegate is
 * local to its test, so it has to be detached from the text before it goes out of scope.
 */
#include "OVSPText.h"

#include "DualDialogueTestSupport.h"
#include "OVBaseToken.h"
#include "OVSPTextCommandDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Notes each dual-dialogue token it is offered with the revision mode at
// that moment; refuses the ones it is told to, by their count from 1.
class DualDialogueDelegate : public OVSPTextCommandDelegate
{
public:
    explicit DualDialogueDelegate(OVSPText& text) : mText(text) {}

    std::vector<std::string> mNames;
    std::vector<bool> mRevisionModes;
    // A token is refused only if its name equals this one and its count is listed in mRefused;
    // with mRefused empty every token is accepted.
    std::string mRefusedName;
    std::vector<int> mRefused;

    void EndToken(const OVBaseToken* token) override
    {
        // Forgetting a finished token lets a later one count as new even if it is allocated at the
        // same address.
        if (token == mSeen)
            mSeen = nullptr;
        OVSPTextCommandDelegate::EndToken(token);
    }

protected:
    // The edits a dual-dialogue edit makes are offered under its token: only
    // a new one counts.
    bool HandleToken() override
    {
        const OVBaseToken* token = GetCurrentToken();
        const std::string name = token->GetName();
        if (token == mSeen || (name != "InsertDualDialogue" && name != "ExpandDualDialogue"))
            return true;
        mSeen = token;
        mNames.push_back(name);
        mRevisionModes.push_back(mText.GetTextData().mRevisionMgr.GetRevisionMode());
        // The name was pushed just before, so the first token of a name counts as 1; refused ones
        // are counted too.
        const int count = static_cast<int>(std::count(mNames.begin(), mNames.end(), name));
        const bool refused = name == mRefusedName &&
                             std::find(mRefused.begin(), mRefused.end(), count) != mRefused.end();
        // A refused token is forgotten at once, so a new token at the same address is still noted
        // even if no EndToken came for this one.
        if (refused)
            mSeen = nullptr;
        return !refused;
    }

private:
    OVSPText& mText;
    const OVBaseToken* mSeen = nullptr;
};

class OVSPTextDualDialogueTest : public DualDialogueTest
{
protected:
    // Three passages of two speakers, each followed by an action; the
    // blocks made of them stand at 0, 8 and 16 once all are made.
    void ThreePassages()
    {
        Paragraphs paragraphs;
        for (const char* action : {"One.", "Two.", "Six."}) {
            paragraphs.insert(paragraphs.end(), {{kCharacter, "BOB"},
                                                 {kDialogue, "Hi."},
                                                 {kCharacter, "ANN"},
                                                 {kDialogue, "Yo."},
                                                 {kAction, action}});
        }
        SetParagraphs(mScript, paragraphs);
        // Taken before any block exists. The blocks are then made from the last passage to the
        // first, because each one shortens the text after it and would shift the offsets still to
        // be used.
        mExpanded = Text(mText);
        // Each passage is 21 characters with its action; each block, 8.
        for (const std::int32_t at : {42, 21, 0})
            ASSERT_EQ(mText.InsertDualDialogue(at), at);
        ASSERT_EQ(Text(mText), "[]\rOne.\r[]\rTwo.\r[]\rSix.\r");
    }

    // The offsets are those in the collapsed text: with all three expanded the passages start at
    // 0, 21 and 42, yet the list says 0, 8 and 16.
    std::vector<int> Positions() const
    {
        std::vector<int> positions;
        for (const OVDualDialogueObject& block : mText.GetTextData().mDualDialogues)
            positions.push_back(block.GetPosition());
        return positions;
    }

    std::vector<int> BlockOffsets() const
    {
        // The search moves offset on to the block it finds, and adding 2 steps over the block's
        // "[]". From 0 it goes to 2, finds 8, goes to 10, finds 16, and then finds no more.
        std::vector<int> offsets;
        for (std::int32_t offset = 0; offset < mText.GetTextLength();) {
            if (mText.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kDualDialogue)
                    .GetType() != OVEmbeddedRef::kDualDialogue)
                break;
            offsets.push_back(offset);
            offset += 2;
        }
        return offsets;
    }

    std::string mExpanded;
};

TEST_F(OVSPTextDualDialogueTest, ExpandingAndCollapsingGiveBackTheSameTextAndSelection)
{
    ThreePassages();
    const std::string collapsed = Text(mText);
    // "Six." selected.
    mText.SetSelectionRange(OVRangeSpec(19, 23), false);
    // Turned on so that the test can tell whether each edit ran with it off and whether it was put
    // back afterwards.
    mText.GetTextData().mRevisionMgr.SetRevisionMode(true);
    DualDialogueDelegate delegate(mText);
    mText.SetCommandDelegate(&delegate);

    mText.ExpandAllDualDialogues();
    EXPECT_EQ(Text(mText), mExpanded);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 8, 16}));
    EXPECT_TRUE(mText.GetTextData().mRevisionMgr.GetRevisionMode());

    // Already expanded: nothing more to do.
    mText.ExpandAllDualDialogues();
    EXPECT_EQ(Text(mText), mExpanded);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 8, 16}));

    mText.CollapseAllDualDialogues();
    EXPECT_EQ(Text(mText), collapsed);
    EXPECT_EQ(BlockOffsets(), (std::vector<int>{0, 8, 16}));
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(19, 23));
    EXPECT_TRUE(mText.GetTextData().mDualDialogues.empty());
    EXPECT_TRUE(mText.GetTextData().mRevisionMgr.GetRevisionMode());

    // Three of each and no more: the second call to expand offered no token.
    EXPECT_EQ(delegate.mNames,
              (std::vector<std::string>{"ExpandDualDialogue", "ExpandDualDialogue",
                                        "ExpandDualDialogue", "InsertDualDialogue",
                                        "InsertDualDialogue", "InsertDualDialogue"}));
    EXPECT_EQ(delegate.mRevisionModes, std::vector<bool>(6, false));
    EXPECT_TRUE(MessageBoxes().empty());
    mText.SetCommandDelegate(nullptr);
}

TEST_F(OVSPTextDualDialogueTest, AScriptWithoutBlocksHasNothingToExpandOrCollapse)
{
    SetParagraphs(mScript, Speeches());
    const std::string text = Text(mText);
    mText.ExpandAllDualDialogues();
    EXPECT_TRUE(mText.GetTextData().mDualDialogues.empty());
    // Collapsing works from the list that expanding leaves, and that list is empty here.
    mText.CollapseAllDualDialogues();
    EXPECT_EQ(Text(mText), text);
}

// The failure comes about in two ways: the delegate refuses the second block, or the passage no
// longer has the elements a block needs.
TEST_F(OVSPTextDualDialogueTest, ABlockThatCannotBeMadeAgainStaysExpandedForTheNextCollapse)
{
    struct Case
    {
        const char* name;
        bool refuse;
    };
    for (const Case& c : {Case{"refused", true}, Case{"not possible", false}}) {
        SCOPED_TRACE(c.name);
        ThreePassages();
        const std::string collapsed = Text(mText);
        mText.ExpandAllDualDialogues();

        // The middle passage cannot become a block again this time.
        DualDialogueDelegate delegate(mText);
        if (c.refuse) {
            delegate.mRefusedName = "InsertDualDialogue";
            // Counting starts with this delegate, so the blocks made in ThreePassages do not
            // matter and 2 is the middle passage.
            delegate.mRefused = {2};
            mText.SetCommandDelegate(&delegate);
        } else {
            // Offset 21 is the middle passage's "BOB" in the expanded text; as an action it no
            // longer opens a speech.
            mScript.SetElementType(kAction, OVRangeSpec(21, 21), true);
        }
        mText.CollapseAllDualDialogues();
        mText.SetCommandDelegate(nullptr);

        // The last block is made where its passage now stands, 8 + 21.
        EXPECT_EQ(BlockOffsets(), (std::vector<int>{0, 29}));
        EXPECT_EQ(Text(mText).substr(0, 11), "[]\rOne.\rBOB");
        EXPECT_EQ(Text(mText).substr(29), "[]\rSix.\r");
        EXPECT_EQ(Positions(), std::vector<int>{8});

        // Next time it succeeds.
        if (!c.refuse)
            mScript.SetElementType(kCharacter, OVRangeSpec(8, 8), true);
        // The first passage has collapsed, so the middle one starts at 8 and its cue was restored
        // there. Making this block takes out 13 characters, which brings the last block from 29 to
        // 16.
        mText.CollapseAllDualDialogues();
        EXPECT_EQ(Text(mText), collapsed);
        EXPECT_EQ(BlockOffsets(), (std::vector<int>{0, 8, 16}));
        EXPECT_TRUE(mText.GetTextData().mDualDialogues.empty());
    }
}

TEST_F(OVSPTextDualDialogueTest, ABlockLeftCollapsedIsNotListed)
{
    ThreePassages();
    DualDialogueDelegate delegate(mText);
    delegate.mRefusedName = "ExpandDualDialogue";
    // The blocks are expanded from the last: the middle one is refused.
    delegate.mRefused = {2};
    mText.SetCommandDelegate(&delegate);
    mText.ExpandAllDualDialogues();
    mText.SetCommandDelegate(nullptr);
    EXPECT_EQ(Positions(), (std::vector<int>{0, 16}));
    // The first passage grew from 3 to 16 characters, which moves the refused block from 8 to 21.
    EXPECT_EQ(BlockOffsets(), std::vector<int>{21});

    mText.CollapseAllDualDialogues();
    EXPECT_EQ(BlockOffsets(), (std::vector<int>{0, 8, 16}));
    EXPECT_TRUE(MessageBoxes().empty());
}

TEST_F(OVSPTextDualDialogueTest, DataWrittenWhileExpandedIsCollapsedByReading)
{
    ThreePassages();
    const std::string collapsed = Text(mText);
    mText.ExpandAllDualDialogues();
    OVMemObject memory(0, 4096);
    {
        OVODataStream writer(memory);
        writer.WriteObject(mText);
    }
    // The data is already written, so collapsing the source cannot account for the collapsed text
    // found by the reader.
    mText.CollapseAllDualDialogues();

    memory.SetPosition(0);
    OVScript read;
    {
        OVIDataStream reader(memory);
        reader.ReadObject(*read.GetText());
    }
    EXPECT_EQ(Text(*read.GetText()), collapsed);
    EXPECT_EQ(read.GetText()->GetEmbeddedRefAt(8).GetType(), OVEmbeddedRef::kDualDialogue);
    EXPECT_TRUE(read.GetText()->GetTextData().mDualDialogues.empty());
    EXPECT_TRUE(MessageBoxes().empty());
}

// A note goes only when the removed range covers its whole paragraph, return included. [14, 20)
// leaves the return and [10, 17) leaves the end of the paragraph, so both keep the note.
TEST_F(OVSPTextDualDialogueTest, RemovingAWholeParagraphDeletesItsNotesAndAPartKeepsThem)
{
    struct Case
    {
        const char* name;
        OVGenericRange<int> removed;
        bool kept;
    };
    // "Hello." is [14, 21) with its return.
    const std::vector<Case> cases{
        {"the paragraph", {14, 21}, false}, {"with its neighbours", {10, 25}, false},
        {"up to the end", {14, 41}, false}, {"without its return", {14, 20}, true},
        {"its start", {14, 16}, true},      {"from before it into it", {10, 17}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParagraphs(mScript, Speeches());
        // Clears the notes of the previous case, since both ids are used again.
        mText.GetScriptNoteMgr()->SetNoteMap({});
        const auto note = AnchorNote(7, 16);
        const auto other = AnchorNote(8, 0);

        mText.RemoveText(OVRangeSpec(c.removed));
        OVScriptNoteMgr& notes = *mText.GetScriptNoteMgr();
        EXPECT_EQ(notes.FindScriptNote(7) != nullptr, c.kept);
        EXPECT_EQ(notes.FindScriptNote(8), other);
        // Notes are numbered by their place in the text: the one at offset 0 is 1, and the one in
        // "Hello." is 2 while it exists.
        EXPECT_EQ(other->GetIndex(), 1);
        if (c.kept) {
            EXPECT_EQ(note->GetIndex(), 2);
        }
    }
}

} // namespace
