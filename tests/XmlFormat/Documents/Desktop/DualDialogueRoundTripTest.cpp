#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVFontDesc.h"
#include "OVQuireScrapText.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "ScriptWalkSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

namespace {

// A dual dialogue rewritten in revision mode, with a note on it and a copy
// of it pasted further on, saved and reopened: the reopened script is the
// live one, the columns' revisions and the pasted block's space included.
class DualDialogueRoundTripTest : public ScriptWalkTest
{
protected:
    static OVEmbeddedDualDialogue BlockAt(OVSPText& text, std::int32_t offset)
    {
        return OVEmbeddedDualDialogue(text.GetEmbeddedRefAt(OVTextPosition(offset)).GetHandle(),
                                      &text);
    }

    // The offset of the first paragraph after the first one that holds a
    // block, or -1.
    static std::int32_t BlockOffset(OVSPText& text, std::int32_t from)
    {
        for (const OVGenericRange<int>& range : ParagraphRanges(text))
            if (range.mStart >= from &&
                text.GetEmbeddedRefAt(OVTextPosition(range.mStart)).GetType() ==
                    OVEmbeddedRef::kDualDialogue)
                return range.mStart;
        return -1;
    }

    // Walks the edits a writer makes to a dual dialogue on a random script:
    // one block, rewritten in revision mode (opened, changed and made
    // again), a note anchored on it and a copy pasted at a paragraph start.
    static void EditADualDialogue(Walk& walk, OVScript& script)
    {
        OVSPText& text = *script.GetText();
        std::int32_t block = BlockOffset(text, 0);
        if (block < 0) {
            for (const std::int32_t start : ParagraphStarts(text))
                if (script.GetElementTypeAt(start) == OVElement::kCharacterType &&
                    text.InsertDualDialogue(OVTextPosition(start)) == start) {
                    block = start;
                    break;
                }
        }
        if (block < 0)
            return;
        OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
        if (revisions.GetRevisions().empty()) {
            OVRevisionObject set;
            set.SetID(7);
            set.SetName(walk.Words(1, 1));
            set.SetMark("*");
            revisions.GetRevisions() = {set};
            revisions.SetActiveRevision(7);
        }
        const bool wasRevising = revisions.GetRevisionMode();
        revisions.SetRevisionMode(true);
        const std::int32_t before = text.GetTextLength();
        {
            OVEmbeddedDualDialogue opened = BlockAt(text, block);
            if (text.ExpandDualDialogue(opened, OVTextPosition(block)) != block)
                return;
        }
        const std::int32_t end = block + text.GetTextLength() - before + 2;
        const std::int32_t from = walk.Number(block, end - 1);
        const std::int32_t to = std::min(end, from + walk.Number(1, 12));
        text.MarkRevision(revisions.GetActiveRevision().GetID(), OVRangeSpec(from, to));
        text.InsertDualDialogue(OVTextPosition(block));
        revisions.SetRevisionMode(wasRevising);
        if (BlockOffset(text, block) != block)
            return;

        AddNote(walk, text, block, true);
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        const std::int32_t at = walk.Pick(starts);
        const std::unique_ptr<OVQuireScrapText> scrap =
            text.CopyToNewScrap(OVRangeSpec(block, block + 3));
        text.PasteScrap(*scrap, OVRangeSpec(at));
    }

    // A random script of the seed with its dual dialogue edited, saved and
    // reopened: every part of it is read back as saved, and the reopened
    // script saves the same bytes.
    void ComesBackAsItWasShown(unsigned seed)
    {
        Walk walk(seed);
        const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
        EditADualDialogue(walk, *original->GetScript());
        const std::string first = Save(*original, "First.ovx");
        const auto saved = DumpWhole(*original);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
        ASSERT_TRUE(reopened);
        const auto read = DumpWhole(*reopened);
        ASSERT_EQ(read.size(), saved.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            EXPECT_EQ(read[i].second, saved[i].second) << saved[i].first;
        EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
    }
};

TEST_F(DualDialogueRoundTripTest, ARevisedNotedAndPastedBlockComesBackAsItWasShown)
{
    const std::unique_ptr<OVSPDocument> original = NewScript();
    OVScript& script = *original->GetScript();
    OVSPText& text = *script.GetText();
    SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                           {OVElement::kActionType, "They meet."},
                           {OVElement::kCharacterType, "SOPHIE"},
                           {OVElement::kDialogueType, "Hello."},
                           {OVElement::kCharacterType, "BOB"},
                           {OVElement::kDialogueType, "Hi."},
                           {OVElement::kActionType, "They part."},
                           {OVElement::kActionType, ""}});
    const std::int32_t cue = 27;
    ASSERT_EQ(text.GetText(OVRangeSpec(cue, cue + 6), false, false), "SOPHIE");
    ASSERT_EQ(text.InsertDualDialogue(OVTextPosition(cue)), cue);

    // The block opened, rewritten in revision mode and made again, as
    // Format > Dual Dialogue does twice.
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    OVRevisionObject blue;
    blue.SetID(2);
    blue.SetName("Blue");
    blue.SetMark("*");
    revisions.GetRevisions() = {blue};
    revisions.SetActiveRevision(2);
    revisions.SetRevisionMode(true);
    {
        OVEmbeddedDualDialogue block = BlockAt(text, cue);
        ASSERT_EQ(text.ExpandDualDialogue(block, OVTextPosition(cue)), cue);
    }
    ASSERT_EQ(text.GetText(OVRangeSpec(cue + 7, cue + 13), false, false), "Hello.");
    text.ReplaceText("Hello there.", OVRangeSpec(cue + 7, cue + 13), true, true);
    text.MarkRevision(2, OVRangeSpec(cue + 7, cue + 19));
    ASSERT_EQ(text.InsertDualDialogue(OVTextPosition(cue)), cue);
    // The block made in revision mode is marked, as the program's typing
    // style marks it: its lines show the revision.
    text.MarkRevision(2, OVRangeSpec(cue, cue + 2));
    revisions.SetRevisionMode(false);
    {
        OVEmbeddedDualDialogue block = BlockAt(text, cue);
        ASSERT_EQ(QuireTextTest::Text(*block.GetLeftText()), "SOPHIE\rHello there.");
        EXPECT_EQ(block.GetLeftText()->GetFontDesc(OVRangeSpec(7, 19)).GetCustomStyle(), 2);
    }

    // A note on the block, and a copy of the block in the empty last
    // paragraph.
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    OVScriptNote note;
    note.GetText()->InsertTextAt("Louder.", OVTextPosition(0));
    text.SetSelectionRange(OVRangeSpec(cue, cue), false);
    const std::int64_t made =
        OVScriptNote::TimeToTicks(boost::posix_time::from_iso_string("20120305T132345"));
    notes.InsertScriptNote(note, OVColor(65535, 0, 0), "Volume", "Idea", made, made, true);
    const std::unique_ptr<OVQuireScrapText> scrap = text.CopyToNewScrap(OVRangeSpec(cue, cue + 3));
    text.PasteScrap(*scrap, OVRangeSpec(text.GetTextLength()));
    const std::int32_t pasted = BlockOffset(text, cue + 1);
    ASSERT_GT(pasted, cue);
    const std::int32_t cueSpace =
        script.GetElementList().GetCharacter()->GetParagraphSpec().GetSpaceBefore();
    ASSERT_GT(cueSpace, 0);
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(cue, cue)), cueSpace);
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(pasted, pasted)), cueSpace)
        << "the pasted block stands like the one it copies";

    const std::string first = Save(*original, "First.ovx");
    const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(Dump(*reopened), Dump(*original));
    OVSPText& back = *reopened->GetSPText();
    {
        OVEmbeddedDualDialogue block = BlockAt(back, cue);
        EXPECT_EQ(block.GetLeftText()->GetFontDesc(OVRangeSpec(7, 19)).GetCustomStyle(), 2);
        EXPECT_EQ(block.GetLeftText()->GetFontDesc(OVRangeSpec(0, 6)).GetCustomStyle(), 0);
    }
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(cue, cue + 2)).GetCustomStyle(), 2);
    EXPECT_EQ(back.GetFontDesc(OVRangeSpec(pasted, pasted + 2)).GetCustomStyle(),
              text.GetFontDesc(OVRangeSpec(pasted, pasted + 2)).GetCustomStyle());
    EXPECT_EQ(back.GetSpaceBeforeLines(OVRangeSpec(pasted, pasted)), cueSpace);
    EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
}

// Random scripts each with a dual dialogue rewritten in revision mode, noted
// and pasted: the reopened script is the live one, and saves the same bytes.
TEST_F(DualDialogueRoundTripTest, EveryEditedDualDialogueComesBackAsItWasShown)
{
    for (const unsigned seed : WalkSeeds(6)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComesBackAsItWasShown(seed);
        if (HasFailure())
            break;
    }
}

// Seeds of the walk that once came back otherwise, each walked whatever the
// walk's seeds are set to.
TEST_F(DualDialogueRoundTripTest, WalksThatOnceCameBackOtherwise)
{
    // 13: the block's paragraph mark was in the block's revision; read
    // back, it took the revision of the text before the block.
    // 267, 489: the copy lands right after an omitted scene's marker, in
    // that scene; its two speakers came back silent, as the list stored
    // for an omitted scene stood for its cast and a file keeps no speaking
    // flags.
    for (const unsigned seed : {13U, 267U, 489U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComesBackAsItWasShown(seed);
    }
}

// The mark after a block takes the block's format on reading, as the
// writer takes it to: a mark in the block's revision, a mark in none, and a
// mark in another revision than the block's come back as they were, and
// the reopened script saves the same bytes.
TEST_F(DualDialogueRoundTripTest, TheMarkAfterABlockComesBackInItsOwnRevision)
{
    struct Case
    {
        const char* mName;
        int mBefore;
        int mBlock;
        int mMark;
    };
    for (const Case& c : {Case{"the block's revision", 0, 2, 2}, Case{"none", 0, 2, 0},
                          Case{"another revision", 0, 2, 4}, Case{"a block of none", 0, 0, 4},
                          Case{"none, after revised text", 4, 0, 0},
                          Case{"the block's, after other revised text", 4, 2, 2}}) {
        SCOPED_TRACE(c.mName);
        const std::unique_ptr<OVSPDocument> original = NewScript();
        OVScript& script = *original->GetScript();
        OVSPText& text = *script.GetText();
        SetParagraphs(script, {{OVElement::kActionType, "They meet."},
                               {OVElement::kCharacterType, "SOPHIE"},
                               {OVElement::kDialogueType, "Hello."},
                               {OVElement::kCharacterType, "BOB"},
                               {OVElement::kDialogueType, "Hi."},
                               {OVElement::kActionType, "They part."}});
        OVRevisionObject blue;
        blue.SetID(2);
        blue.SetName("Blue");
        OVRevisionObject pink;
        pink.SetID(4);
        pink.SetName("Pink");
        text.GetTextData().mRevisionMgr.GetRevisions() = {blue, pink};
        const std::int32_t cue = 11;
        ASSERT_EQ(text.InsertDualDialogue(OVTextPosition(cue)), cue);
        for (const auto& [revision, from, to] :
             {std::tuple{c.mBefore, 0, cue}, std::tuple{c.mBlock, cue, cue + 2},
              std::tuple{c.mMark, cue + 2, cue + 3}})
            text.SetFontDesc(OVFontDesc::MakeCustomStyle(revision), OVRangeSpec(from, to), false,
                             false);
        ASSERT_EQ(text.GetFontDesc(OVRangeSpec(cue, cue + 2)).GetCustomStyle(), c.mBlock);
        ASSERT_EQ(text.GetFontDesc(OVRangeSpec(cue + 2, cue + 3)).GetCustomStyle(), c.mMark);

        const std::string first = Save(*original, "First.ovx");
        const std::unique_ptr<OVSPDocument> reopened = Reopen("First.ovx");
        ASSERT_TRUE(reopened);
        OVSPText& back = *reopened->GetSPText();
        ASSERT_EQ(BlockOffset(back, 0), cue);
        EXPECT_EQ(back.GetFontDesc(OVRangeSpec(cue - 1, cue)).GetCustomStyle(), c.mBefore);
        EXPECT_EQ(back.GetFontDesc(OVRangeSpec(cue, cue + 2)).GetCustomStyle(), c.mBlock);
        EXPECT_EQ(back.GetFontDesc(OVRangeSpec(cue + 2, cue + 3)).GetCustomStyle(), c.mMark);
        EXPECT_EQ(back.GetFontDesc(OVRangeSpec(cue + 3, cue + 4)).GetCustomStyle(), 0)
            << "the paragraph after the block";
        EXPECT_EQ(Save(*reopened, "Second.ovx"), first);
    }
}

} // namespace
