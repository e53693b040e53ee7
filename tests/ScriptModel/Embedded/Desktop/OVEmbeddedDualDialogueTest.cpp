/*
 * Exercises the dual-dialogue block: two successive speeches are taken out of the script and kept
 * as two column texts in one embedded item, which can be drawn side by side, stored, or expanded
 * back into paragraphs. The tests fill the script with SetParagraphs, insert a block or build one
 * by hand, and then examine the text, element types, selection, notes, pixels or bytes. Offsets
 * count characters including the return after each paragraph, and the item takes two positions,
 * shown as "[]". Expanding needs both the block and the offset of its item.
 */
#include "OVEmbeddedDualDialogue.h"

#include "DualDialogueTestSupport.h"
#include "OVDialogFactory.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVString.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuireImageSurface.h"
#include "QuirePagination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OVEmbeddedDualDialogueTest : public DualDialogueTest
{
protected:
    // Turns a string resource id into its text, so that an expected message can be given by id and
    // compared with what the box shows.
    std::string Message(const OVStringResourceID& id) const
    {
        return std::string(OVString(id).GetCString());
    }
};

// ---- Insert ----

TEST_F(OVEmbeddedDualDialogueTest, NoBlockWhereTheSpeechesDoNotAllowOneAndTheUserIsTold)
{
    // One script that must be refused: at is the character offset given to the insert, and message
    // the notice expected for it.
    struct Case
    {
        const char* name;
        Paragraphs paragraphs;
        std::int32_t at;
        const OVStringResourceID* message;
    };
    // An offset in an action or in an empty cue brings the request to select speeches. A filled
    // cue with no second speaker directly after its speech is reported as not possible. In the
    // third case "They wait." and its return take 11 characters, so 12 lies in BOB's cue, the last
    // paragraph. In the fourth the action between the two speakers breaks the pair.
    const std::vector<Case> cases{
        {"an action",
         {{kAction, "They wait."}, {kCharacter, "BOB"}, {kDialogue, "Hi."}},
         2,
         &kOrvaneDualDialogueSelectSpeechesStr},
        {"an empty cue",
         {{kCharacter, ""}, {kDialogue, "Hi."}, {kCharacter, "ANN"}},
         0,
         &kOrvaneDualDialogueSelectSpeechesStr},
        {"the cue last",
         {{kAction, "They wait."}, {kCharacter, "BOB"}},
         12,
         &kOrvaneDualDialogueNotPossibleStr},
        {"one speaker",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {kAction, "ANN waves."}, {kCharacter, "ANN"}},
         1,
         &kOrvaneDualDialogueNotPossibleStr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetParagraphs(mScript, c.paragraphs);
        const std::string before = Text(mText);
        const std::vector<int> types = Types(mScript);
        // Boxes pile up over the cases, so the count is taken just before the call and must grow
        // by exactly one.
        const std::size_t shown = MessageBoxes().size();

        // A refusal returns -2, where a successful insert returns 0, and it must leave both the
        // text and the element types as they were.
        EXPECT_EQ(mText.InsertDualDialogue(c.at), -2);
        EXPECT_EQ(Text(mText), before);
        EXPECT_EQ(Types(mScript), types);
        // Without a new box the test ends here, before back() reads a box that is absent or
        // belongs to an earlier case.
        ASSERT_EQ(MessageBoxes().size(), shown + 1);
        const OVFakeMessageBox& box = MessageBoxes().back();
        EXPECT_EQ(box.mMessage, Message(*c.message));
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, OVDialogFactory::kOKButtons);
        EXPECT_TRUE(box.mType.IsSameAs(kCautionDialogType));
        EXPECT_EQ(box.mParent, nullptr);
    }
}

TEST_F(OVEmbeddedDualDialogueTest, TheBlockTakesBothSpeakersAndLeavesWhatFollowsThem)
{
    SetParagraphs(mScript, Speeches());
    // Offset 1 lies inside the cue BOB, so the insert need not be given the start of the speech.
    EXPECT_EQ(mText.InsertDualDialogue(1), 0);

    // The block, the return that ended the second speech, the action.
    EXPECT_EQ(Text(mText), "[]\rThey leave.\r");
    EXPECT_EQ(Types(mScript), (std::vector<int>{kGeneral, kAction}));
    EXPECT_EQ(ItemAt(0).GetType(), OVEmbeddedRef::kDualDialogue);
    // The new item is left selected: it starts at 0 and its two positions end at 2.
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(0, 2));
    EXPECT_EQ(mText.GetSpaceBeforeLines(OVRangeSpec(0, 0)), 1);
    EXPECT_TRUE(MessageBoxes().empty());

    // The return between the speakers belongs to neither column.
    const auto block = BlockAt(0);
    // The left column is offsets 0 to 20 of the old text and the right one 21 to 28, the end not
    // included in either.
    EXPECT_EQ(Text(*block->GetLeftText()), "BOB\r(quietly)\rHello.");
    EXPECT_EQ(Text(*block->GetRightText()), "ANN\rHi.");
    EXPECT_EQ(block->GetWidth(), 432);
    EXPECT_EQ(block->GetHeight(), 0) << "the item keeps the height";
}

TEST_F(OVEmbeddedDualDialogueTest, AThirdSpeakerOrTheEndOfTheTextEndsTheBlock)
{
    struct Case
    {
        const char* name;
        Paragraphs paragraphs;
        std::string text;
        std::string right;
    };
    // With a third cue the right column stops short of the return before CAL, and that return
    // stays in the script behind the item.
    const std::vector<Case> cases{
        {"three speakers",
         {{kCharacter, "BOB"},
          {kDialogue, "Hi."},
          {kCharacter, "ANN"},
          {kDialogue, "Yo."},
          {kCharacter, "CAL"},
          {kDialogue, "Hey."}},
         "[]\rCAL\rHey.\r",
         "ANN\rYo."},
        // The right column takes the text's last return: nothing follows
        // the block.
        {"to the end",
         {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {kCharacter, "ANN"}, {kDialogue, "Yo."}},
         "[]",
         "ANN\rYo.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole script is replaced for each case, so offset 0 is a cue again and not the block
        // of the case before.
        SetParagraphs(mScript, c.paragraphs);
        EXPECT_EQ(mText.InsertDualDialogue(0), 0);
        EXPECT_EQ(Text(mText), c.text);
        EXPECT_EQ(Text(*BlockAt(0)->GetLeftText()), "BOB\rHi.");
        EXPECT_EQ(Text(*BlockAt(0)->GetRightText()), c.right);
    }
}

TEST_F(OVEmbeddedDualDialogueTest, ASelectionElsewhereSurvivesTheInsert)
{
    SetParagraphs(mScript, Speeches());
    // "They leave." selected while the block is made at the first cue.
    mText.SetSelectionRange(OVRangeSpec(29, 40), false);
    EXPECT_EQ(mText.InsertDualDialogue(0), 0);
    EXPECT_EQ(Text(mText), "[]\rThey leave.\r");
}

// ---- Expand ----

TEST_F(OVEmbeddedDualDialogueTest, ExpandGivesBackTheSpeechesWithTheirElements)
{
    // The two scripts differ in where the last return of the second speech goes: in the first it
    // stays in the script behind the item, in the second the right column holds it. Expanding must
    // neither lose nor double it.
    const std::vector<Paragraphs> scripts{
        Speeches(),
        {{kCharacter, "BOB"}, {kDialogue, "Hi."}, {kCharacter, "ANN"}, {kDialogue, "Yo."}},
    };
    for (const Paragraphs& paragraphs : scripts) {
        SetParagraphs(mScript, paragraphs);
        const std::string before = Text(mText);
        const std::vector<int> types = Types(mScript);
        // If the insert fails there is no block to expand, so the test ends here.
        ASSERT_EQ(mText.InsertDualDialogue(0), 0);

        const auto block = BlockAt(0);
        EXPECT_EQ(mText.ExpandDualDialogue(*block, 0), 0);
        EXPECT_EQ(Text(mText), before);
        EXPECT_EQ(Types(mScript), types);
        // The caret goes to the start of the restored speeches, and the selection of the item does
        // not remain.
        EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(0, 0));
    }
}

TEST_F(OVEmbeddedDualDialogueTest, ABlockWithoutARightColumnGivesBackOnlyTheLeft)
{
    // The empty first paragraph gives the item a paragraph of its own, the same shape that an
    // insert leaves.
    SetParagraphs(mScript, {{kAction, ""}, {kAction, "They leave."}});
    OVSPText speeches(nullptr);
    SetText(speeches, "BOB\rHello.");
    // CopyRange returns an owning pointer. release() gives up that ownership, because the block's
    // constructor takes the columns as plain pointers. The range covers all 10 characters: "BOB"
    // with its return is 4 and "Hello." is 6.
    auto* left = speeches.CopyRange(OVRangeSpec(0, 10)).release();
    OVEmbeddedDualDialogue block(&mText, left, new OVQuireText(nullptr, nullptr));
    mText.InsertEmbeddedRef(block, 0, false);
    ASSERT_EQ(Text(mText), "[]\rThey leave.\r");

    // No return for the absent speech appears either: "Hello." is followed by just the one return
    // that already stood behind the item.
    EXPECT_EQ(mText.ExpandDualDialogue(*BlockAt(0), 0), 0);
    EXPECT_EQ(Text(mText), "BOB\rHello.\rThey leave.\r");
}

TEST_F(OVEmbeddedDualDialogueTest, ANoteOfASpeechMovesToTheBlockAndBack)
{
    SetParagraphs(mScript, Speeches());
    // In ANN's dialogue "Hi.".
    const auto note = AnchorNote(41, 25);
    // BOB with its return takes 4 characters, "(quietly)" 10, "Hello." 7 and ANN 4, so "Hi."
    // begins at 25.
    ASSERT_EQ(NoteIdsAt(25), std::vector<int>{41});

    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    // The text the note was anchored to has left the script, so the note now sits on the item at
    // 0. It is still the same object and is found under its id 41.
    EXPECT_EQ(NoteIdsAt(0), std::vector<int>{41});
    EXPECT_EQ(note->GetIndex(), 1);
    EXPECT_EQ(mText.GetScriptNoteMgr()->FindScriptNote(41), note);

    ASSERT_EQ(mText.ExpandDualDialogue(*BlockAt(0), 0), 0);
    // Expanding leaves the note at the start of the restored text, so its earlier offset 25 has
    // none.
    EXPECT_EQ(NoteIdsAt(0), std::vector<int>{41});
    EXPECT_EQ(NoteIdsAt(25), std::vector<int>());
    EXPECT_EQ(note->GetIndex(), 1);
}

TEST_F(OVEmbeddedDualDialogueTest, WithoutADialogueElementTheRestoredParagraphKeepsItsStyle)
{
    SetParagraphs(mScript, Speeches());
    // The block is made and fetched while the element list is still complete, so just the
    // expanding has to cope with the shorter list.
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    const auto block = BlockAt(0);
    // Neither the columns' last styles nor a Dialogue element: no element
    // to give the restored paragraphs.
    OVElementList fewer;
    for (const OVElement& element : mScript.GetElementList().GetElements())
        if (element.GetTypeCode() != kDialogue && element.GetTypeCode() != kParenthetical)
            fewer.GetElements().push_back(element);
    mScript.GetElementList() = fewer;
    // This has to be read before the expansion, while the item still stands in its paragraph,
    // because that paragraph's style is the one expected to remain.
    const OVStyleSheetID general = mText.GetStyleSheetID(OVRangeSpec(0, 2));

    EXPECT_EQ(mText.ExpandDualDialogue(*block, 0), 0);
    EXPECT_EQ(Text(mText), "BOB\r(quietly)\rHello.\rANN\rHi.\rThey leave.\r");
    // "Hi." joined the block's paragraph, which kept the General style.
    EXPECT_EQ(mText.GetStyleSheetID(OVRangeSpec(25, 25)), general);
}

TEST_F(OVEmbeddedDualDialogueTest, AnEmptyLeftColumnReadsNoStyle)
{
    SetParagraphs(mScript, {{kAction, ""}, {kAction, "They leave."}});
    OVSPText speeches(nullptr);
    SetText(speeches, "ANN\rHi.");
    // The 7 characters are "ANN" with its return and "Hi.", so this time it is the left column
    // that stays empty.
    auto* right = speeches.CopyRange(OVRangeSpec(0, 7)).release();
    OVEmbeddedDualDialogue block(&mText, new OVQuireText(nullptr, nullptr), right);
    mText.InsertEmbeddedRef(block, 0, false);

    EXPECT_EQ(mText.ExpandDualDialogue(*BlockAt(0), 0), 0);
    // Unlike an empty right column, an empty left one still leaves its return, so the text begins
    // with an empty paragraph ahead of ANN. With no left style to read, that paragraph becomes
    // Dialogue.
    EXPECT_EQ(Text(mText), "\rANN\rHi.\rThey leave.\r");
    EXPECT_EQ(mScript.GetElementTypeAt(0), kDialogue);
}

// ---- Geometry and drawing ----

TEST_F(OVEmbeddedDualDialogueTest, AColumnCentresItsCueAndIndentsParentheticals)
{
    SetParagraphs(mScript,
                  {{kCharacter, "BOB"}, {kParenthetical, "(quietly)"}, {kDialogue, "Hi."}});
    // BOB with its return takes 4 characters, "(quietly)" with its return 10 and "Hi." 3, which
    // makes 17. The paragraphs therefore begin at 0, 4 and 14, the offsets asked for below.
    const auto column = mText.CopyRange(OVRangeSpec(0, 17));
    // 207 is the width of one column: the block's 432 less the gutter of 18, divided by two.
    column->SetWrapRect({0, 0, 207, 0});

    OVEmbeddedDualDialogue::FormatColumn(*column, &mText);
    EXPECT_EQ(column->GetParagraphSpec(OVRangeSpec(0, 0)).GetAlignment(), 1);
    const OVParagraphDesc parenthetical = column->GetParagraphSpec(OVRangeSpec(4, 4));
    EXPECT_EQ(parenthetical.GetFirstIndent(), 0);
    EXPECT_EQ(parenthetical.GetLeftIndent(), 18);
    // The right indent is measured from the left edge of the column, so 207 less 18 gives 189. For
    // the dialogue the full 207 means that nothing is taken off on the right.
    EXPECT_EQ(parenthetical.GetRightIndent(), 189);
    const OVParagraphDesc dialogue = column->GetParagraphSpec(OVRangeSpec(14, 14));
    EXPECT_EQ(dialogue.GetLeftIndent(), 0);
    EXPECT_EQ(dialogue.GetRightIndent(), 207);
    EXPECT_NE(dialogue.GetAlignment(), 1);
}

TEST_F(OVEmbeddedDualDialogueTest, TheColumnsFillTheirHalvesLessAGutterOfEighteenPoints)
{
    // Lines long enough to wrap fill each column from edge to edge.
    const std::string words = "XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX XXXX";
    SetParagraphs(mScript, {{kCharacter, "BOB"},
                            {kDialogue, words},
                            {kCharacter, "ANN"},
                            {kDialogue, words},
                            {kAction, ""}});
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 600, 400}, &surface);
    mText.SetPaintSurface(handle, 0);

    const auto block = BlockAt(0);
    block->SetHostDocument(mText.GetQuireRef());
    // The graphics are asked for after the surface is set, so that the block is drawn into the
    // image whose pixels are counted below.
    OVGraphics graphics = mText.GetGraphics();
    block->Draw(graphics, {0, 0, 432, 300});

    const QImage& image = surface->Image();
    // The rectangles give x, y, width and height. The left column covers 0 to 207, the gutter 207
    // to 225 and the right column 225 to 432. The strips after the first two start one pixel past
    // their edge, at 208, 226 and 433, which leaves room for a stroke that touches the boundary.
    EXPECT_GT(QuireImageSurface::DarkPixels(image, {0, 0, 10, 300}), 0);
    EXPECT_GT(QuireImageSurface::DarkPixels(image, {190, 0, 17, 300}), 0);
    EXPECT_EQ(QuireImageSurface::DarkPixels(image, {208, 0, 17, 300}), 0) << "the gutter";
    EXPECT_GT(QuireImageSurface::DarkPixels(image, {226, 0, 10, 300}), 0);
    EXPECT_EQ(QuireImageSurface::DarkPixels(image, {433, 0, 167, 300}), 0);
    // The fixture's text outlives this test body, so it lets go of the surface that was made here.
    mText.DetachPaintSurface();
}

TEST_F(OVEmbeddedDualDialogueTest, ColumnsTakeTheHostsPageColourUnlessItPrints)
{
    SetParagraphs(mScript, Speeches());
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 600, 400}, &surface);
    mText.SetPaintSurface(handle, 0);
    quire_document_ref host = mText.GetQuireRef();
    const quire_color_words dusk = ToQuireColor(OVColor(0x2000, 0x3000, 0x4000));
    // The colour is set on the host and not on the columns, so a column that shows it must have
    // taken it over.
    quire_set_background_color(host, dusk.data());
    // The full attribute word is kept, so that the printing bit can be added without disturbing
    // the others and removed again at the end.
    const std::uint32_t attributes = quire_get_attributes(host);
    constexpr std::uint32_t kPrinting = 0x200000;

    for (const bool printing : {false, true}) {
        SCOPED_TRACE(printing);
        quire_set_attributes(host, printing ? attributes | kPrinting : attributes);
        const auto block = BlockAt(0);
        quire_color_words before{};
        // This is read before SetHostDocument and Draw, while the column still has the colour it
        // came with. In the printing pass it is the value expected of both columns.
        quire_get_background_color(block->GetLeftText()->GetQuireRef(), before.data());
        block->SetHostDocument(host);
        OVGraphics graphics = mText.GetGraphics();
        block->Draw(graphics, {0, 0, 432, 60});
        for (OVQuireText* column : {block->GetLeftText(), block->GetRightText()}) {
            EXPECT_EQ(column->IsPrinting(), printing);
            quire_color_words page{};
            quire_get_background_color(column->GetQuireRef(), page.data());
            // On screen the columns follow the host's dusk colour. With the printing bit set they
            // keep their own, although the host still has dusk.
            EXPECT_EQ(page, printing ? before : dusk);
        }
    }
    quire_set_attributes(host, attributes);
    mText.DetachPaintSurface();
}

// ---- Stored form ----

TEST_F(OVEmbeddedDualDialogueTest, StoredAsTypeThreeTheFramedColumnsAndTheWidth)
{
    SetParagraphs(mScript, Speeches());
    // The two ranges cut the speeches where InsertDualDialogue would, leaving out the return at
    // 20, but the script itself stays unchanged.
    OVEmbeddedDualDialogue block(&mText, mText.CopyRange(OVRangeSpec(0, 20)).release(),
                                 mText.CopyRange(OVRangeSpec(21, 28)).release());
    EXPECT_EQ(block.GetType(), OVEmbeddedRef::kDualDialogue);
    EXPECT_EQ(block.GetValue1(), 0);
    EXPECT_EQ(block.GetWidth(), 432);
    EXPECT_GT(block.GetHeight(), 0);

    // The columns are written separately, so this test does not depend on how a column text is
    // laid out inside.
    const Bytes left = Written(*block.GetLeftText());
    const Bytes right = Written(*block.GetRightText());
    // The length counts what comes after it: 8 bytes for the type and a zero word, both columns, 4
    // bytes for the width and 44 zero bytes. The two -1 words in front and the length itself are
    // left out.
    const auto length = static_cast<std::uint32_t>(8 + left.size() + right.size() + 4 + 44);
    Bytes expected = Hex("FFFFFFFF FFFFFFFF");
    // Puts the length out in four bytes, the highest first. The width further down has the same
    // order: 432 is 000001B0.
    for (int shift = 24; shift >= 0; shift -= 8)
        expected.push_back(static_cast<unsigned char>(length >> shift));
    const Bytes type = Hex("00000003 00000000");
    expected.insert(expected.end(), type.begin(), type.end());
    expected.insert(expected.end(), left.begin(), left.end());
    expected.insert(expected.end(), right.begin(), right.end());
    const Bytes width = Hex("000001B0");
    expected.insert(expected.end(), width.begin(), width.end());
    expected.insert(expected.end(), 44, 0);
    EXPECT_EQ(Written(block), expected);

    // Read back, the block has the columns and the width but no height.
    OVMemObject memory(0, 1024);
    {
        OVODataStream writer(memory);
        writer.WriteObject(block);
    }
    memory.SetPosition(0);
    // No columns are passed in here, so the texts checked below can only come from the stream.
    OVEmbeddedDualDialogue read(&mText);
    {
        OVIDataStream reader(memory);
        reader.ReadObject(read);
    }
    EXPECT_EQ(Text(*read.GetLeftText()), "BOB\r(quietly)\rHello.");
    EXPECT_EQ(Text(*read.GetRightText()), "ANN\rHi.");
    EXPECT_EQ(read.GetWidth(), 432);
    EXPECT_EQ(read.GetHeight(), 0);
}

TEST_F(OVEmbeddedDualDialogueTest, StoreEmbedDataWritesChangedColumnsIntoTheItem)
{
    SetParagraphs(mScript, Speeches());
    ASSERT_EQ(mText.InsertDualDialogue(0), 0);
    auto block = BlockAt(0);
    // The change is made in the fetched block. StoreEmbedData carries it into the item, so a block
    // fetched afterwards has "Bye." in its right column.
    SetText(*block->GetRightText(), "ANN\rBye.");
    block->StoreEmbedData();
    EXPECT_EQ(Text(*BlockAt(0)->GetRightText()), "ANN\rBye.");

    // A block of no item has nowhere to go.
    OVEmbeddedDualDialogue loose(&mText);
    // This block was built but not inserted, so storing it has to leave the item at 0 as it is.
    loose.StoreEmbedData();
    EXPECT_EQ(Text(*BlockAt(0)->GetRightText()), "ANN\rBye.");
}

} // namespace
