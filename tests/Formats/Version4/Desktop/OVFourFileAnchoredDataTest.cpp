// The version-4 data tied to places in the text converted into a script:
// paragraph runs, locked pages and deleted text through their managers'
// stream forms, recorded dual-dialogue blocks, and note items turned into
// note anchors.

#include "OVFourFileAnchoredData.h"
#include "FourFileTestSupport.h"
#include "O4EmbeddedItems.h"
#include "O4PackObjectArray.h"
#include "OVDeletionMgr.h"
#include "OVLockedPageMgr.h"
#include "OVPageRun.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVTextPosition.h"
#include "QuireEmbedCallback.h"
#include "QuireEngineMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class OVFourFileAnchoredDataTest : public FourFileTest
{
protected:
    template <class Kind> static Kind& Add(O4PackObjectArray& list)
    {
        auto object = std::make_unique<Kind>();
        Kind& added = *object;
        list.Append(std::move(object));
        list.SetReadCount(list.GetCount());
        return added;
    }

    // A script of three pages' worth of scenes.
    static void WriteScenes(FourFileBuilder& builder)
    {
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < 60; ++scene) {
            paragraphs.emplace_back(OVElement::kSceneHeadingType,
                                    "INT. ROOM " + std::to_string(scene) + " - DAY");
            paragraphs.emplace_back(OVElement::kActionType, "Something happens here again.");
        }
        builder.SetParagraphs(paragraphs);
    }

    // The start of the first paragraph on the page (from 0).
    static std::int32_t FirstParagraphOfPage(OVSPText& text, std::int32_t page)
    {
        for (const OVGenericRange<int>& range : ParagraphRanges(text))
            if (text.GetPageOfOffset(OVTextPosition(range.mStart), true) == page)
                return range.mStart;
        return -1;
    }

    // The anchor at the offset; an anchor of marker -1 when there is none.
    static OVScriptNoteEmbeddedRef AnchorAt(OVQuireText& text, std::int32_t offset)
    {
        const OVEmbeddedRef found = text.GetEmbeddedRefAt(OVTextPosition(offset));
        if (found.GetType() != OVEmbeddedRef::kScriptNoteAnchor)
            return OVScriptNoteEmbeddedRef(-1, 0, nullptr);
        return OVScriptNoteEmbeddedRef(found.GetHandle(), nullptr);
    }

    static std::string TextOf(const OVQuireText& text)
    {
        return text.GetText(OVDocumentRangeSpec(), false, false);
    }
};

// Each record gives a run with its range, texts and value, the manager's
// runs replaced; the texts keep 32 characters.
TEST_F(OVFourFileAnchoredDataTest, ParagraphRunsAreReplaced)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    text.ReplaceText("One.\rTwo.\rThree.\r", OVRangeSpec(0, text.GetTextLength()), false, false);
    OVSPParagraphDataMgr& manager = text.GetTextData().mParagraphDataMgr;
    manager.InsertRunAt(10)->SetLabel("old");

    O4PackObjectArray list;
    auto& first = Add<O4ParDataObject>(list);
    first.mStart = 0;
    first.mEnd = 5;
    first.mNumber = "1A";
    first.mLabel = "Opening";
    first.mBookmark = "Mark";
    first.mValue = 9;
    auto& second = Add<O4ParDataObject>(list);
    second.mStart = 5;
    second.mEnd = 10;
    second.mLabel = std::string(40, 'L');
    OVFourFileAnchoredData::ApplyParagraphData(text, list);

    ASSERT_EQ(manager.GetRunCount(), 2u);
    const OVSPParagraphRun* run = manager.FindRunAt(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetRange().mStart, 0);
    EXPECT_EQ(run->GetRange().mEnd, 5);
    EXPECT_EQ(run->GetNumber(), "1A");
    EXPECT_EQ(run->GetLabel(), "Opening");
    EXPECT_EQ(run->GetBookmark(), "Mark");
    EXPECT_EQ(run->GetLegacyValue(), 9);
    EXPECT_EQ(run->GetSummary(), "");
    EXPECT_EQ(run->GetColorIndex(), -1);
    // The record's text as its unpacking cut it.
    UnpackObject(second, PackObject(second));
    EXPECT_EQ(second.mLabel, std::string(32, 'L'));
    EXPECT_EQ(manager.FindRunAt(10), nullptr);
}

// Level indexes all 0 are numbered in order, others stay; the manager then
// holds exactly the records' pages, each labelled, the end marker gone. An
// empty list leaves the locked pages alone.
TEST_F(OVFourFileAnchoredDataTest, LockedPagesThroughTheManagersReading)
{
    FourFileBuilder builder;
    WriteScenes(builder);
    OVSPText& text = *builder.Script().GetSPText();
    const std::int32_t second = FirstParagraphOfPage(text, 1);
    const std::int32_t third = FirstParagraphOfPage(text, 2);
    ASSERT_GT(third, second);
    const struct
    {
        std::vector<std::int16_t> mRead;
        std::vector<std::int32_t> mIndexes;
    } cases[] = {
        {{0, 0, 0}, {0, 1, 2}},
        {{0, 0, 1}, {0, 0, 1}},
        {{0, 2, 0}, {0, 2, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mIndexes[1]);
        O4PackObjectArray list;
        const std::int32_t positions[] = {0, second, third};
        for (std::size_t i = 0; i < test.mRead.size(); ++i) {
            auto& page = Add<O4LockedDataObject>(list);
            page.mPosition = positions[i];
            page.mLevelIndex = test.mRead[i];
        }
        OVFourFileAnchoredData::ApplyLockedPages(text, list);
        const std::vector<OVPageRun>& pages =
            text.GetTextData().mLockedPageMgr.GetLockedPagesList();
        ASSERT_EQ(pages.size(), 3u);
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].GetPosition(), positions[i]);
            EXPECT_EQ(pages[i].GetLevelIndex(), test.mIndexes[i]);
            EXPECT_EQ(pages[i].GetLockLevel(), 0);
            EXPECT_FALSE(pages[i].GetPageLabel().empty()) << i;
        }
    }

    const std::vector<OVPageRun> before = text.GetTextData().mLockedPageMgr.GetLockedPagesList();
    OVFourFileAnchoredData::ApplyLockedPages(text, O4PackObjectArray());
    const std::vector<OVPageRun>& after = text.GetTextData().mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_TRUE(after[i].IsSamePage(before[i]));
}

// A record of all zeros is one page at the start: the script opens.
TEST_F(OVFourFileAnchoredDataTest, ALockedPageOfZerosIsThePageAtTheStart)
{
    FourFileBuilder builder;
    WriteScenes(builder);
    OVSPText& text = *builder.Script().GetSPText();
    O4PackObjectArray list;
    Add<O4LockedDataObject>(list);
    OVFourFileAnchoredData::ApplyLockedPages(text, list);
    const std::vector<OVPageRun>& pages = text.GetTextData().mLockedPageMgr.GetLockedPagesList();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].GetPosition(), 0);
    EXPECT_EQ(pages[0].GetPageLabel(), "1");
}

// The runs in the order the manager's reading gives them; an empty list
// empties them.
TEST_F(OVFourFileAnchoredDataTest, DeletedTextIsReplacedAndOrdered)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    OVDeletionMgr& manager = *text.GetDeletionMgr();
    manager.AddDeletionRun(7, 50);
    O4PackObjectArray list;
    for (const auto& [position, revision] : {std::pair{30, 2}, {4, 1}, {12, -1}}) {
        auto& run = Add<O4DeletionDataObject>(list);
        run.mPosition = position;
        run.mRevisionID = static_cast<std::int16_t>(revision);
    }
    OVFourFileAnchoredData::ApplyDeletedText(text, list);
    std::vector<std::pair<std::int32_t, std::int32_t>> runs;
    for (const OVDeletionRun& run : manager.GetDeletionRuns())
        runs.emplace_back(run.GetOffset(), run.GetRevisionID());
    EXPECT_EQ(runs,
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{4, 1}, {12, -1}, {30, 2}}));

    OVFourFileAnchoredData::ApplyDeletedText(text, O4PackObjectArray());
    EXPECT_TRUE(manager.GetDeletionRuns().empty());
}

// The recorded places replace the script's.
TEST_F(OVFourFileAnchoredDataTest, DualDialoguePlacesAreRecorded)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    text.GetTextData().mDualDialogues.emplace_back().SetPosition(99);
    O4PackObjectArray list;
    Add<O4DualDialogObject>(list).mPosition = 12;
    Add<O4DualDialogObject>(list).mPosition = 40;
    OVFourFileAnchoredData::ApplyDualDialogues(text, list);
    const std::vector<OVDualDialogueObject>& blocks = text.GetTextData().mDualDialogues;
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].GetPosition(), 12);
    EXPECT_EQ(blocks[1].GetPosition(), 40);
}

// Note items become anchors of their marker ID (a signed byte), flag,
// rectangle and text; a note inside a note's text is converted first; a
// picture, an item without data and an item of no kind stay, and the notes
// after them are still converted. A note text whose length is not the one
// announced is empty, its anchor made all the same.
TEST_F(OVFourFileAnchoredDataTest, NoteItemsBecomeAnchors)
{
    const std::unique_ptr<OVSPDocument> script = NewScript();
    OVSPText& text = *script->GetSPText();
    text.ReplaceText("abcdefg\r", OVRangeSpec(0, text.GetTextLength()), false, false);

    const std::unique_ptr<O4ScriptNoteEmbeddedRef> inner = FourFileNote("Inner.", 5);
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> outer = FourFileNote("Check .", 3);
    InsertFourFileItem(outer->GetText(), 6, *inner);
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> stray = FourFileNote("Stray.", 200);
    O4EmbeddedRef picture;
    picture.mKind = 2;
    O4EmbeddedRef none;
    // From the last place back, so that the offsets below hold.
    InsertFourFileItem(text, 7, *stray);
    InsertFourFileItem(text, 6, none);
    InsertFourFileItem(text, 4, picture);
    InsertFourFileItem(text, 1, *outer);
    // An item whose data block is empty.
    quire_memory_ref bare = quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType,
                                                nullptr, 0, 0, 0x150000, 0, false);
    quire_insert_embed(text.GetQuireRef(), bare, 0, 0, QuireEmbedCallback, 0, 0);
    // The bare item at 0, the outer note at 3, the picture at 8, the item
    // of no kind at 12, the stray note at 15.
    OVFourFileAnchoredData::ConvertScriptNoteEmbeds(text);
    EXPECT_EQ(text.GetTextLength(), 18);

    const OVScriptNoteEmbeddedRef check = AnchorAt(text, 3);
    ASSERT_EQ(check.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
    EXPECT_EQ(check.GetNoteMarkerId(), 3);
    EXPECT_EQ(check.GetFlag(), 1);
    EXPECT_EQ(check.GetNoteId(), -1);
    EXPECT_EQ(check.GetRect(), OVGenericRect<int>(10, 20, 13, 11));
    OVQuireText& body = *check.GetQuireText();
    EXPECT_EQ(body.GetTextLength(), 9);
    // The inner note became an anchor before the outer text was copied.
    const OVScriptNoteEmbeddedRef innerAnchor = AnchorAt(body, 6);
    ASSERT_EQ(innerAnchor.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
    EXPECT_EQ(innerAnchor.GetNoteMarkerId(), 5);
    EXPECT_EQ(TextOf(*innerAnchor.GetQuireText()), "Inner.");

    const OVScriptNoteEmbeddedRef strayAnchor = AnchorAt(text, 15);
    ASSERT_EQ(strayAnchor.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
    EXPECT_EQ(strayAnchor.GetNoteMarkerId(), -56);
    EXPECT_EQ(TextOf(*strayAnchor.GetQuireText()), "Stray.");

    // The items of other kinds stay with their packed data.
    for (const std::int32_t offset : {0, 8, 12})
        EXPECT_EQ(text.GetEmbeddedRefAt(OVTextPosition(offset)).GetType(), 0) << offset;
    quire_memory_ref data = nullptr;
    std::int32_t at = 0;
    EXPECT_EQ(O4ItemKind(O4FindItem(text, 3, at), &data), 2);
    EXPECT_EQ(at, 8);
    // Opening is no edit: nothing to undo.
    EXPECT_FALSE(text.GetUndoMgr() && text.GetUndoMgr()->CanUndo());
}

TEST_F(OVFourFileAnchoredDataTest, ANoteTextOfAnotherLengthIsEmpty)
{
    const std::unique_ptr<O4ScriptNoteEmbeddedRef> note = FourFileNote("Lost.", 3);
    const std::string packed = PackedSingle(*note);
    O4ScriptNoteEmbeddedRef probe;
    probe.mKind = O4EmbeddedRef::kScriptNoteKind;
    // The kind, then the announced length: one more than the run.
    const std::string::size_type comma = packed.find(',');
    ASSERT_NE(comma, std::string::npos);
    O4ScriptNoteEmbeddedRef read;
    UnpackObject(read, PackObject(*note));
    ASSERT_EQ(TextOf(read.GetText()), "Lost.");
    const std::int32_t length = read.mTextLength;
    for (const std::int32_t announced : {length + 1, length - 1}) {
        SCOPED_TRACE(announced);
        quire_memory_ref block = FourFileNewBlock();
        quire_unpack_walker walker{};
        quire_init_unpack(&walker, block, 0);
        O4PackShort(&walker, O4EmbeddedRef::kScriptNoteKind);
        O4PackLong(&walker, announced);
        const std::string text = [&] {
            quire_memory_ref keyed = FourFileNewBlock();
            SaveQuireDocumentToMemory(note->GetText().GetQuireRef(), keyed);
            return FourFileBytesOf(keyed);
        }();
        quire_pack_bytes(&walker, text.data(), static_cast<std::int32_t>(text.size()));
        O4PackShort(&walker, 1);
        O4PackLong(&walker, 3);
        const std::string damaged = FourFileBytesOf(quire_end_pack(&walker));

        const std::unique_ptr<OVSPDocument> script = NewScript();
        OVSPText& target = *script->GetSPText();
        target.ReplaceText("ab\r", OVRangeSpec(0, target.GetTextLength()), false, false);
        quire_memory_ref item =
            quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, damaged.data(),
                                static_cast<std::int32_t>(damaged.size()), 0, 0x150000, 0, false);
        quire_insert_embed(target.GetQuireRef(), item, 1, 0, QuireEmbedCallback, 0, 0);
        OVFourFileAnchoredData::ConvertScriptNoteEmbeds(target);
        const OVScriptNoteEmbeddedRef anchor = AnchorAt(target, 1);
        ASSERT_EQ(anchor.GetType(), OVEmbeddedRef::kScriptNoteAnchor);
        EXPECT_EQ(anchor.GetNoteMarkerId(), 3);
        EXPECT_EQ(anchor.GetQuireText()->GetTextLength(), 0);
    }
}
