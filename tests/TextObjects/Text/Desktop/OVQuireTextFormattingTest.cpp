/*
 * Checks how OVQuireText formats text: fonts, paragraphs, style sheets, tabs, scale, colours and
 * display switches. A test takes a fresh text, changes it through the class, then compares what
 * the class's own readers answer with what the engine's quire_ calls hold for the same document.
 * What a change announces travels on two separate paths: event flags that reach the listener when
 * Flush posts them, and named notifications that a recorder counts. Ranges are character offsets
 * with the end excluded, and a paragraph mark takes one place, so in "One\rTwo" the mark is at 3,
 * Two starts at 4 and the text ends at 7.
 */
#include "OVQuireText.h"

#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVFontMappingMgr.h"
#include "OVFontSpec.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVStyleSheetID.h"
#include "OVTabstop.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "ParagraphSpaceBefore.h"
#include "QuireAttributes.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuireRun.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleInfo.h"
#include "QuireStyleSheets.h"
#include "QuireTabs.h"
#include "QuireTextBlock.h"
#include "QuireTextTestSupport.h"
#include "StUndoGroup.h"
#include "StViewNoticesHeld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the engine holds of a text that a file stores or a layout reads: the
// characters, the style and paragraph runs, the records with their uses, the
// insertion style, the selection, the attribute bits and the blocks' flags.
// The change counter is left out: it only tells whether something changed.
struct EngineState
{
    std::string text;
    // Each pair is a run's start offset and the index the run carries. The index is compared as it
    // is, so two texts match only when their tables hold the records in the same order too.
    std::vector<std::pair<std::int32_t, std::uint16_t>> styleRuns;
    std::vector<std::pair<std::int32_t, std::uint16_t>> parRuns;
    // The use count is kept beside the identity part of the record, so a record that looks right
    // but is counted once too often still makes two states differ.
    std::vector<std::pair<quire_style_identity, std::int32_t>> styles;
    std::vector<std::pair<par_identity, std::int32_t>> pars;
    std::uint16_t insertionStyle = 0;
    std::vector<std::int32_t> selection;
    std::uint32_t attributes = 0;
    std::uint32_t extendedAttributes = 0;
    std::vector<std::uint16_t> blockFlags;

    // The defaulted comparison covers each member, so a field added above takes part without a
    // change here, provided StateOf fills it.
    friend bool operator==(const EngineState&, const EngineState&) = default;
};

// Copies the runs into plain pairs, so the result stays usable after the document lock of the
// caller has ended. The count comes from the memory block itself, so an empty block gives an empty
// vector.
std::vector<std::pair<std::int32_t, std::uint16_t>> RunsOf(quire_memory_ref runs)
{
    std::vector<std::pair<std::int32_t, std::uint16_t>> out;
    const auto* first = quire_records_of<quire_run>(runs);
    for (std::int32_t i = 0; i < quire_get_memory_count(runs); ++i)
        out.emplace_back(first[i].offset, first[i].index);
    return out;
}

// Builds a copy that holds no reference to the engine's memory. Two texts can therefore be
// compared at one moment, edited, and compared again with fresh states.
EngineState StateOf(const OVQuireText& text)
{
    EngineState state;
    state.text = text.GetText(OVDocumentRangeSpec(), false, false);
    // The lock lives to the end of the function, so the record pointers taken below are read while
    // the document is locked, and everything is copied out before it is released.
    StLockedDocument d(text.GetQuireRef());
    state.styleRuns = RunsOf(d->style_runs);
    state.parRuns = RunsOf(d->par_runs);
    const auto* styles = quire_records_of<quire_style_info>(d->style_table);
    // Each record is used twice: the identity part becomes the first half of the pair and the
    // counter the second.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
        state.styles.emplace_back(styles[i], styles[i].used_ctr);
    const auto* pars = quire_records_of<par_info>(d->par_table);
    for (std::int32_t i = 0; i < quire_get_memory_count(d->par_table); ++i)
        state.pars.emplace_back(pars[i], pars[i].used_ctr);
    state.insertionStyle = d->insertion_style;
    const auto* selection = quire_records_of<quire_selection_record>(d->selections);
    for (std::int32_t i = 0; i < quire_get_memory_count(d->selections); ++i)
        state.selection.push_back(selection[i].offset);
    state.attributes = d->attributes;
    state.extendedAttributes = d->extended_attributes;
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
        state.blockFlags.push_back(blocks[i].flags);
    return state;
}

class OVQuireTextFormattingTest : public QuireTextTest
{
protected:
    // The flags the text has collected since the last call.
    std::int32_t Flush(OVQuireText& text)
    {
        // Clearing first means that what is found afterwards came from this one post. If nothing
        // was pending, no event arrives and the answer is 0. Tests call Flush once before the
        // change they examine, to drain what the setup collected; it needs a text built with
        // mListener.
        mListener.mFlags.clear();
        text.PostTextEvent(0, 1);
        return mListener.mFlags.empty() ? 0 : mListener.mFlags.back();
    }

    // Asks the engine with an empty range, start equal to end, so the answer belongs to the one
    // paragraph at that offset. The call fills a mask as well, which is not needed for a single
    // paragraph and is dropped.
    static par_info ParAt(const OVQuireText& text, std::int32_t offset)
    {
        par_info par{};
        par_info mask{};
        const std::int32_t range[2] = {offset, offset};
        quire_get_par_info(text.GetQuireRef(), range, false, &par, &mask);
        return par;
    }

    // A new pair of style sheets whose character style has the size and whose
    // paragraph style has the alignment.
    static OVStyleSheetID Define(OVQuireText& text, std::int32_t size, std::int32_t alignment)
    {
        OVParagraphSpec spec;
        spec.SetAlignment(alignment);
        // The spec still carries a null id here, so a new pair of sheets is added. The call writes
        // the new id into the spec, which is why the id is read after it and not before.
        text.DefineStyleSheet(Font(size), spec, false);
        return spec.GetStyleSheetID();
    }

    // Everything but the size is fixed, so two sheets made with this font can differ in their
    // character part by size alone.
    static OVFontSpec Font(std::int32_t size)
    {
        return OVFontSpec("Courier Orvane", size, 0, OVColor::Black(), OVColor::White(), 0, 0);
    }

    // Texts keep a pointer to this listener. As a member of the fixture it outlives the texts that
    // the test bodies declare as locals.
    RecordingTextListener mListener;
};

// Checks that a change of nothing but the adornment style goes the full way of a font change: one
// font notice, one scroll check and an event. The selection is 0..5 and the first edit covers
// 6..11, so the event tells of the text alone.
TEST_F(OVQuireTextFormattingTest, AnAdornmentOnlyChangeCountsAsAFontChange)
{
    OVQuireText text(nullptr, &mListener);
    SetText(text, "Hello world");
    quire_set_selection(text.GetQuireRef(), 0, 5, 0, false);
    Flush(text);
    NotificationRecorder recorder(
        {kFontChangedNotification, kCheckMaxScrollNotification, kTextChangedNotification},
        static_cast<OVTextInterface*>(&text));

    text.SetFontDesc(OVFontDesc::MakeAdornmentStyle(-1), OVRangeSpec(6, 11), false, false);
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 1u);
    EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 1u);
    // The third argument was false and the text has no undo manager, and no text-changed notice
    // follows. AFontChangeWithUndoIsOneFormatStep passes true with a manager and expects one.
    EXPECT_EQ(recorder.Count(kTextChangedNotification), 0u);
    EXPECT_EQ(Flush(text), OVQuireText::kEventTextChanged);
    const OVFontDesc read = text.GetFontDesc(OVRangeSpec(6, 11));
    EXPECT_TRUE(read.IsAdornmentStyleValid());
    EXPECT_EQ(read.GetAdornmentStyle(), -1);

    // On the selection the event says the selection changed as well.
    text.SetFontDesc(OVFontDesc::MakeAdornmentStyle(-1), OVSelectionRangeSpec(), false, false);
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 2u);
    EXPECT_EQ(Flush(text), OVQuireText::kEventTextAndSelection);

    // A description with nothing valid changes nothing and says nothing.
    EXPECT_FALSE(text.ApplyFontDesc(OVFontDesc(), OVRangeSpec(0, 11), 1));
    text.SetFontDesc(OVFontDesc(), OVRangeSpec(0, 11), true, false);
    // The recorder was not cleared, so the count stays at the 2 of the two real changes. The empty
    // description stays silent even with true as the third argument.
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 2u);
    EXPECT_EQ(Flush(text), 0);
}

// Fills five fields of a description, applies it over text that is already italic and reads the
// result back, first over the formatted range and then over one that also takes in plain text.
TEST_F(OVQuireTextFormattingTest, AFontDescriptionAppliesEachValidFieldAndReadsBack)
{
    // The mapping manager is one global instance, needed here to turn the unknown family into the
    // fallback font. It is deleted on the last line; the checks between are EXPECTs, which carry
    // on after a failure, while a failing ASSERT would return and leave the instance to later
    // tests.
    OVFontMappingMgr::SetInstance(new OVFontMappingMgr);
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    const OVRangeSpec hello(0, 5);
    text.ApplyFontDesc(OVFontDesc::MakeStyle(kItalicStyle), hello, 0);

    // Styles made with MakeAddStyles join what the text has, so bold lands on top of the italic
    // set before and both are read back.
    OVFontDesc desc = OVFontDesc::MakeAddStyles(kBoldStyle);
    desc.SetFont("No Family Of This Name");
    // A negative size is stored by its magnitude: -14 reads back as 14.
    desc.SetSize(-14);
    desc.SetTextColor(OVColor(0, 0xFFFF, 0));
    desc.SetCustomStyle(3);
    EXPECT_TRUE(text.ApplyFontDesc(desc, hello, 0));

    const OVFontDesc read = text.GetFontDesc(hello);
    EXPECT_TRUE(read.IsFontValid());
    EXPECT_EQ(read.GetFont(), OVFontMappingMgr::kFallbackFontName);
    EXPECT_TRUE(read.IsSizeValid());
    EXPECT_EQ(read.GetSize(), 14);
    EXPECT_EQ(read.GetStyle(), kBoldStyle | kItalicStyle);
    EXPECT_EQ(read.GetValidStyles(), OVFontDesc::kAllStyles);
    EXPECT_EQ(read.GetTextColor(), OVColor(0, 0xFFFF, 0));
    EXPECT_EQ(read.GetCustomStyle(), 3);

    // The range takes in "Hello" as formatted above and " world" as it was. A field is valid only
    // where the whole range agrees, so size, colour and custom style drop out, while background
    // and adornment, which nothing changed, stay valid. Styles are judged bit by bit, so only bold
    // and italic are asked about.
    const OVFontDesc mixed = text.GetFontDesc(OVRangeSpec(0, 11));
    EXPECT_FALSE(mixed.IsSizeValid());
    EXPECT_FALSE(mixed.IsTextColorValid());
    EXPECT_FALSE(mixed.IsCustomStyleValid());
    EXPECT_EQ(mixed.GetValidStyles() & (kBoldStyle | kItalicStyle), 0);
    EXPECT_TRUE(mixed.IsBackgroundColorValid());
    EXPECT_TRUE(mixed.IsAdornmentStyleValid());
    OVFontMappingMgr::DeleteInstance();
}

TEST_F(OVQuireTextFormattingTest, AFontChangeWithUndoIsOneFormatStep)
{
    OVUndoMgr undoManager;
    OVQuireText text(&undoManager, nullptr);
    SetText(text, "Hello");
    NotificationRecorder recorder({kTextChangedNotification}, static_cast<OVTextInterface*>(&text));
    {
        // The group ends at the closing brace, before the undo count is read, so the change inside
        // it must already stand as one finished step.
        StUndoGroup group(&text, OVQuireText::kUndoFormat);
        text.SetFontDesc(OVFontDesc::MakeStyle(kBoldStyle), OVRangeSpec(0, 5), true, false);
    }
    EXPECT_EQ(recorder.Count(kTextChangedNotification), 1u);
    // Stops the test if there is not exactly one step, since Undo below would then prove nothing
    // about this change.
    ASSERT_EQ(undoManager.GetUndoCount(), 1);
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 5)).GetStyle(), kBoldStyle);
    undoManager.Undo();
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 5)).GetStyle(), 0);
}

// An empty paragraph description is treated differently from an empty font description: it leaves
// the record as it was, yet still posts an event and a scroll check. Callers can see a report
// without a change.
TEST_F(OVQuireTextFormattingTest, AParagraphSpecWithNothingValidStillReportsTheChange)
{
    OVQuireText text(nullptr, &mListener);
    SetText(text, "One\rTwo");
    const par_info before = ParAt(text, 0);
    Flush(text);
    NotificationRecorder recorder({kCheckMaxScrollNotification},
                                  static_cast<OVTextInterface*>(&text));
    text.SetParagraphSpec(OVParagraphDesc(), OVRangeSpec(0, 7));
    // The range is given by offsets, not as the selection, and the event still names both text and
    // selection. Font and tab changes over explicit offsets report the text alone.
    EXPECT_EQ(Flush(text), OVQuireText::kEventTextAndSelection);
    EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 1u);
    const par_info after = ParAt(text, 0);
    EXPECT_EQ(static_cast<const par_identity&>(after), static_cast<const par_identity&>(before));
}

// The description measures the right indent from the left edge of the page, the engine from the
// right edge. With a page 500 wide, a description of 480 is stored as 20, and an engine value of
// 30 reads back as 470.
TEST_F(OVQuireTextFormattingTest, TheRightIndentIsThePageWidthLessTheEngineValue)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    quire_rect page{};
    quire_get_area_bounds(text.GetQuireRef(), &page, nullptr);
    const std::int32_t width = page.right - page.left;
    // Keeps both values used below, width less 20 and width less 30, inside the page.
    ASSERT_GT(width, 40);

    // An insertion point is enough to format its whole paragraph. Offset 5 lies in the second
    // paragraph, which must keep its own value of 0.
    text.SetParagraphSpec(OVParagraphDesc::MakeRightIndent(width - 20), OVRangeSpec(0, 0));
    EXPECT_EQ(ParAt(text, 0).indents.right_indent, 20);
    EXPECT_EQ(ParAt(text, 5).indents.right_indent, 0);
    const OVParagraphDesc read = text.GetParagraphSpec(OVRangeSpec(0, 0));
    EXPECT_TRUE(read.IsRightIndentValid());
    EXPECT_EQ(read.GetRightIndent(), width - 20);

    // The second member is the right indent, and -1 in the same place of the mask marks it as the
    // one field to set. This writes the engine value directly, so the reading side is checked
    // without the writing side.
    pg_indents indents{0, 30, 0};
    pg_indents mask{0, -1, 0};
    const std::int32_t second[2] = {5, 5};
    quire_set_indents(text.GetQuireRef(), second, &indents, &mask, 0);
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(5, 5)).GetRightIndent(), width - 30);
    // The paragraphs now hold 20 and 30, so over both of them there is no single right indent to
    // report.
    EXPECT_FALSE(text.GetParagraphSpec(OVRangeSpec(0, 7)).IsRightIndentValid());
}

// Runs one description at a time through a middle paragraph: "One\rTwo\rThree" has Two with its
// mark at 4..8. The read answers every field of the paragraph, so fields the case did not set are
// made invalid before the two descriptions are compared.
TEST_F(OVQuireTextFormattingTest, EachParagraphFieldIsSetAndReadBack)
{
    struct Case
    {
        const char* name;
        OVParagraphDesc desc;
    };
    const Case cases[] = {
        {"alignment", OVParagraphDesc::MakeAlignment(kAlignRight)},
        {"spacing", OVParagraphDesc::MakeSpacing(kOneAndAHalfSpacing)},
        {"leading", OVParagraphDesc::MakeLeading(kLeadingTight)},
        {"space before", OVParagraphDesc::MakeSpaceBefore(12)},
        {"new page", OVParagraphDesc::MakePageBreak(true)},
        {"indents", OVParagraphDesc::MakeIndents(-10, 36, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVQuireText text(nullptr, nullptr);
        SetText(text, "One\rTwo\rThree");
        text.SetParagraphSpec(c.desc, OVRangeSpec(4, 8));
        OVParagraphDesc read = text.GetParagraphSpec(OVRangeSpec(4, 8));
        // None of the cases sets a style sheet, so its validity is taken out of the comparison for
        // all of them.
        read.SetStyleSheetIDValid(false);
        // Only the fields the description holds are compared.
        if (!c.desc.IsFirstIndentValid()) {
            read.SetFirstIndentValid(false);
            read.SetLeftIndentValid(false);
            read.SetRightIndentValid(false);
        }
        // Validity is only ever removed here, never added. A field that was set but does not read
        // back as valid stays invalid and makes the comparison below fail.
        read.SetAlignmentValid(read.IsAlignmentValid() && c.desc.IsAlignmentValid());
        read.SetSpacingValid(read.IsSpacingValid() && c.desc.IsSpacingValid());
        read.SetLeadingValid(read.IsLeadingValid() && c.desc.IsLeadingValid());
        read.SetSpaceBeforeValid(read.IsSpaceBeforeValid() && c.desc.IsSpaceBeforeValid());
        read.SetPageBreakValid(read.IsPageBreakValid() && c.desc.IsPageBreakValid());
        EXPECT_TRUE(read == c.desc);
        // The other paragraphs keep their format.
        EXPECT_EQ(static_cast<const par_identity&>(ParAt(text, 0)),
                  static_cast<const par_identity&>(ParAt(text, 9)));
        // Without this check a setter that did nothing to the engine could go unnoticed. Offset 5
        // is in the changed paragraph, 0 and 9 in its untouched neighbours.
        EXPECT_NE(static_cast<const par_identity&>(ParAt(text, 0)),
                  static_cast<const par_identity&>(ParAt(text, 5)));
    }
}

// The page break is one bit, 4, in a field shared with other flags. The first paragraph starts
// with 1, so setting the break gives 1 + 4 = 5 and removing it gives 1 again; the second goes from
// 0 to 4 and back.
TEST_F(OVQuireTextFormattingTest, TheNewPageFlagKeepsTheParagraphsOtherFlags)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    par_info keep{};
    par_info mask{};
    keep.class_info = 1;
    mask.class_info = -1;
    const std::int32_t first[2] = {0, 0};
    // Written straight to the engine, for the first paragraph only, so the two paragraphs enter
    // the next step with different flags and one call must respect both.
    quire_set_par_info(text.GetQuireRef(), first, &keep, &mask, 0);

    text.SetParagraphSpec(OVParagraphDesc::MakePageBreak(true), OVRangeSpec(0, 7));
    EXPECT_EQ(ParAt(text, 0).class_info, 5);
    EXPECT_EQ(ParAt(text, 5).class_info, 4);
    EXPECT_TRUE(text.GetParagraphSpec(OVRangeSpec(5, 5)).GetNewPage());
    text.SetParagraphSpec(OVParagraphDesc::MakePageBreak(false), OVRangeSpec(0, 7));
    EXPECT_EQ(ParAt(text, 0).class_info, 1);
    EXPECT_EQ(ParAt(text, 5).class_info, 0);
}

// A scale is in thousandths, and 1000 is actual size. The engine holds it as a ratio in one word,
// with the scale in the upper 16 bits and 1000 in the lower; actual size is stored as 0, which
// GetScale must turn back into 1000.
TEST_F(OVQuireTextFormattingTest, ActualSizeLeavesTheEngineUnscaled)
{
    OVQuireText text(nullptr, &mListener);
    // Drains what building the text collected, so the later event can only come from the scale.
    Flush(text);
    NotificationRecorder recorder({kAppearanceChangedNotification},
                                  static_cast<OVTextInterface*>(&text));
    // Reads the factor anew at each call, under a lock that lasts just for that expression, so no
    // lock is held while SetScale runs.
    const auto engineFactor = [&text] {
        return StLockedDocument(text.GetQuireRef())->scaling.factor;
    };

    text.SetScale(1500);
    EXPECT_EQ(text.GetScale(), 1500);
    EXPECT_EQ(engineFactor(), (1500 << 16) | 1000);
    text.SetScale(1000);
    EXPECT_EQ(engineFactor(), 0);
    EXPECT_EQ(text.GetScale(), 1000);
    // Each of the two changes sends its own notification, while the event flags gather and come
    // out as one event.
    EXPECT_EQ(recorder.Count(kAppearanceChangedNotification), 2u);
    EXPECT_EQ(Flush(text), OVQuireText::kEventAppearance);

    // The engine's ratio holds 16-bit halves: nothing outside them is asked.
    text.SetScale(0);
    // 0 would make a ratio of nothing, so the scale stops at 1. At the other end 100000 stops at
    // 32767, the largest signed 16-bit number.
    EXPECT_EQ(text.GetScale(), 1);
    text.SetScale(100000);
    EXPECT_EQ(text.GetScale(), 32767);
}

// At a caret the style sheet id describes what would be typed next, not the character before it.
// The two sheets differ in size and alignment, so a mix-up shows in either part.
TEST_F(OVQuireTextFormattingTest, TheStyleSheetIdOfAnInsertionPointIsThePendingStyle)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    const OVStyleSheetID first = Define(text, 12, kAlignLeft);
    const OVStyleSheetID second = Define(text, 18, kAlignCenter);
    text.ApplyStyleSheet(first, OVRangeSpec(0, 5));
    // The caret stands at the end of the text, which makes the selection an empty range. The sheet
    // applied to it has no characters to change and waits as the insertion style.
    quire_set_selection(text.GetQuireRef(), 5, 5, 0, false);
    text.ApplyStyleSheet(second, OVSelectionRangeSpec());

    const OVStyleSheetID atCaret = text.GetStyleSheetID(OVSelectionRangeSpec());
    EXPECT_EQ(atCaret.GetStyleID(), second.GetStyleID());
    EXPECT_EQ(atCaret.GetParStyleID(), second.GetParStyleID());
    EXPECT_TRUE(atCaret.IsConsistent());
    // The character before the caret keeps the first style.
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(4, 5)).GetStyleID(), first.GetStyleID());
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(4, 5)).GetSize(), 12);
}

// A mixed range still answers an id, that of its first paragraph, and marks it as not consistent.
// Code that applies the id to the whole range has to look at the mark first; the paragraph
// description passes the same fact on as the validity of its id.
TEST_F(OVQuireTextFormattingTest, ARangeOverTwoParagraphStylesIsNotConsistent)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    const OVStyleSheetID first = Define(text, 12, kAlignLeft);
    text.ApplyStyleSheet(first, OVRangeSpec(0, 4));
    const OVStyleSheetID mixed = text.GetStyleSheetID(OVRangeSpec(0, 7));
    EXPECT_EQ(mixed.GetParStyleID(), first.GetParStyleID());
    EXPECT_FALSE(mixed.IsConsistent());
    EXPECT_FALSE(text.GetParagraphSpec(OVRangeSpec(0, 7)).IsStyleSheetIDValid());
    EXPECT_TRUE(text.GetParagraphSpec(OVRangeSpec(0, 2)).IsStyleSheetIDValid());
}

// The paragraph sheet alone, as elements are looked up by it, is the
// paragraph part of the whole style sheet id wherever it is asked: inside,
// at the ends of and past paragraphs, and over ranges that mix sheets.
TEST_F(OVQuireTextFormattingTest, TheParagraphSheetAtAPlaceIsTheParagraphPartOfItsStyleSheetId)
{
    OVQuireText text(nullptr, nullptr);
    // Asked before any text is set, so the empty document is covered as well.
    EXPECT_EQ(text.GetParagraphSheetAt(OVRangeSpec(0, 0)),
              text.GetStyleSheetID(OVRangeSpec(0, 0)).GetParStyleID());
    SetText(text, "One\rTwo\rThree");
    const OVStyleSheetID first = Define(text, 12, kAlignLeft);
    const OVStyleSheetID second = Define(text, 18, kAlignCenter);
    // One gets the first sheet, Three the second, and Two at 4..8 stays without one, so the ranges
    // below meet two sheets and a paragraph that has none.
    text.ApplyStyleSheet(first, OVRangeSpec(0, 4));
    text.ApplyStyleSheet(second, OVRangeSpec(8, 13));
    ASSERT_NE(first.GetParStyleID(), second.GetParStyleID());
    // Offsets 3 and 7 are paragraph marks, 4 and 8 the starts after them, 13 is the end of the
    // text and 99 lies past it. 0..13 begins in a sheet and crosses the others; 5..10 begins where
    // there is none.
    const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
        {0, 0},   {2, 2},   {3, 3},   {4, 4},  {7, 7}, {8, 8},
        {12, 12}, {13, 13}, {99, 99}, {0, 13}, {5, 10}};
    for (const auto& [start, end] : ranges) {
        const OVRangeSpec range(start, end);
        EXPECT_EQ(text.GetParagraphSheetAt(range), text.GetStyleSheetID(range).GetParStyleID())
            << start << ".." << end;
    }
    // Pins two answers to known ids, since the loop would also pass if both readers were wrong in
    // the same way.
    EXPECT_EQ(text.GetParagraphSheetAt(OVRangeSpec(1, 1)), first.GetParStyleID());
    EXPECT_EQ(text.GetParagraphSheetAt(OVRangeSpec(9, 9)), second.GetParStyleID());
}

// A spec with a null id asks for new sheets. One call adds a character sheet and a paragraph
// sheet, writes both numbers into the spec and sends one notice for the pair.
TEST_F(OVQuireTextFormattingTest, DefiningWithANullIdAddsBothStylesAndStoresTheirIds)
{
    OVQuireText text(nullptr, nullptr);
    quire_document_ref document = text.GetQuireRef();
    NotificationRecorder recorder({kParagraphStyleChangedNotification, kCheckMaxScrollNotification},
                                  static_cast<OVTextInterface*>(&text));
    // The counts are taken beforehand and compared as differences, so the test does not depend on
    // how many sheets a new document starts with.
    const std::int32_t styles = quire_count_style_sheets(document, nullptr);
    const std::int32_t paragraphs = quire_count_par_sheets(document, nullptr);
    // Of these values the checks below follow 36 into the left indent, 2 into the space before as
    // a count of lines, true into the new page flag and the centred alignment.
    OVParagraphSpec spec(OVStyleSheetID(), 0, 36, 400, 2, 0, 0, true, kAlignCenter);
    OVFontSpec font = Font(14);
    font.SetStyle(kBoldStyle);
    text.DefineStyleSheet(font, spec, false);

    const OVStyleSheetID id = spec.GetStyleSheetID();
    ASSERT_FALSE(id.IsNull());
    EXPECT_TRUE(id.IsConsistent());
    EXPECT_EQ(quire_count_style_sheets(document, nullptr), styles + 1);
    EXPECT_EQ(quire_count_par_sheets(document, nullptr), paragraphs + 1);
    quire_style_info style{};
    ASSERT_TRUE(
        quire_get_style_sheet(document, static_cast<std::int16_t>(id.GetStyleID()), &style));
    // The engine keeps the size as fixed point with 16 fraction bits, so 14 points are stored as
    // 14 * 65536 = 917504.
    EXPECT_EQ(style.point_size, 14 << 16);
    EXPECT_NE(style.styles[kQuireBold], 0);
    par_info par{};
    ASSERT_TRUE(quire_get_par_sheet(document, static_cast<std::int16_t>(id.GetParStyleID()), &par));
    EXPECT_EQ(par.justification, kAlignCenter);
    EXPECT_EQ(par.indents.left_indent, 36);
    EXPECT_NE(par.class_info & 4, 0);
    // The space before counts lines of the font.
    EXPECT_GT(par.top_extra, 0);
    // Two lines of a whole-numbered line height always make an even distance, so an odd one would
    // mean the count was not multiplied.
    EXPECT_EQ(par.top_extra % 2, 0);
    EXPECT_EQ(recorder.Count(kParagraphStyleChangedNotification), 1u);
    EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 1u);

    // Applied, the pair reads back as the paragraph's id and format.
    SetText(text, "Hello");
    text.ApplyStyleSheet(id, OVRangeSpec(0, 5));
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(0, 5)), id);
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(0, 5)).GetStyleID(), id.GetStyleID());
    EXPECT_EQ(text.GetParagraphSpec(OVRangeSpec(0, 5)).GetAlignment(), kAlignCenter);
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 5)).GetSize(), 14);
    // The stored distance is turned back into lines with the sheet's own line height and must come
    // out as the 2 it was defined with.
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(0, 5)), 2);
}

// A style sheet id carries two numbers, one for each sheet table, and they need not be equal.
// Redefining must use the character number in the one table and the paragraph number in the other.
TEST_F(OVQuireTextFormattingTest, RedefiningChangesTheSheetsThatCarryTheIdsOwnNumbers)
{
    OVQuireText text(nullptr, nullptr);
    quire_document_ref document = text.GetQuireRef();
    const OVStyleSheetID first = Define(text, 12, kAlignLeft);
    // A character style of its own puts the two numberings out of step.
    quire_style_info extra = quire_get_globals(document)->default_style;
    extra.point_size = 30 << 16;
    // Adds a sheet to the character table alone. If both tables count from 1, the first pair is 1
    // and 1, this sheet is character 2, and the next pair becomes character 3 with paragraph 2.
    quire_new_style_sheet(document, &extra, nullptr);
    const OVStyleSheetID second = Define(text, 12, kAlignLeft);
    ASSERT_NE(second.GetStyleID(), second.GetParStyleID());
    const auto sizeOf = [document](std::int32_t id) {
        // Starts from zeros, so a number the document does not know gives size 0 and fails the
        // check instead of reading garbage. The shift drops the fraction bits of the stored size.
        quire_style_info style{};
        quire_get_style_sheet(document, static_cast<std::int16_t>(id), &style);
        return style.point_size >> 16;
    };
    const auto alignmentOf = [document](std::int32_t id) {
        par_info par{};
        quire_get_par_sheet(document, static_cast<std::int16_t>(id), &par);
        return par.justification;
    };

    OVParagraphSpec spec;
    spec.SetStyleSheetID(second);
    spec.SetAlignment(kAlignRight);
    // With false as the last argument and an id already in the spec, only the paragraph sheet
    // changes: the alignment follows, while the character sheet keeps 12 although the font passed
    // in has 20.
    text.DefineStyleSheet(Font(20), spec, false);
    EXPECT_EQ(sizeOf(second.GetStyleID()), 12);
    EXPECT_EQ(alignmentOf(second.GetParStyleID()), kAlignRight);
    EXPECT_EQ(alignmentOf(first.GetParStyleID()), kAlignLeft);

    text.DefineStyleSheet(Font(20), spec, true);
    EXPECT_EQ(sizeOf(second.GetStyleID()), 20);
    // The character sheet that happens to bear the paragraph number is the 30 point one added
    // above. Had the new font been stored under the wrong number, it would show 20 here.
    EXPECT_EQ(sizeOf(second.GetParStyleID()), 30);
    EXPECT_EQ(sizeOf(first.GetStyleID()), 12);
    EXPECT_EQ(alignmentOf(second.GetParStyleID()), kAlignRight);
    EXPECT_EQ(spec.GetStyleSheetID().GetStyleID(), second.GetStyleID());
}

// The space before counts lines of the sheet's font: a stored count no page
// holds, in the largest font, gives the farthest space the engine adds up.
TEST_F(OVQuireTextFormattingTest, ASpaceBeforeOfTooManyLinesIsTheFarthestTheEngineHolds)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One");
    const std::int32_t farthest = OVParagraphSpec::kLargestStoredDistance;
    // The line height of a 32767 point font times this many lines is far beyond the limit, so the
    // product must stop there and keep its sign, both above and below zero.
    for (const std::int32_t lines : {farthest, -farthest}) {
        SCOPED_TRACE(lines);
        OVParagraphSpec spec;
        spec.SetSpaceBefore(lines);
        text.DefineStyleSheet(Font(32767), spec, false);
        par_info par{};
        quire_get_par_sheet(text.GetQuireRef(),
                            static_cast<std::int16_t>(spec.GetStyleSheetID().GetParStyleID()),
                            &par);
        EXPECT_EQ(par.top_extra, lines);
        // The spec now holds the id that the first call gave it, so this redefines the same sheets
        // instead of adding new ones. That path has to stop at the limit as well.
        text.DefineStyleSheet(Font(32767), spec, true);
        quire_get_par_sheet(text.GetQuireRef(),
                            static_cast<std::int16_t>(spec.GetStyleSheetID().GetParStyleID()),
                            &par);
        EXPECT_EQ(par.top_extra, lines);
    }
}

// Clearing cuts the link to the sheets and sets both numbers to 0, the answer for no sheet. The
// range 0..4 is the first paragraph with its mark, so the second must keep its sheet.
TEST_F(OVQuireTextFormattingTest, ClearingFormatsTakesTheTextOutOfItsSheets)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    const OVStyleSheetID sheet = Define(text, 18, kAlignCenter);
    text.ApplyStyleSheet(sheet, OVRangeSpec(0, 7));
    text.ClearFormatting(OVRangeSpec(0, 4));
    const OVStyleSheetID cleared = text.GetStyleSheetID(OVRangeSpec(0, 1));
    EXPECT_EQ(cleared.GetStyleID(), 0);
    EXPECT_EQ(cleared.GetParStyleID(), 0);
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(5, 6)).GetParStyleID(), sheet.GetParStyleID());
    // The formats themselves stay.
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 1)).GetSize(), 18);
}

// Engine types 1 to 4 keep their number, 5 and 7 are read as kind 1, and 0x1000 as kind 0. A tab
// of kind 0 is not listed, so seven tabs are set and six come back.
TEST_F(OVQuireTextFormattingTest, TabTypesOfTheEngineAreMappedToTheFourKinds)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    struct Case
    {
        std::int32_t engineType;
        std::int32_t position;
        std::int32_t type;
    };
    const Case cases[] = {{1, 10, 1}, {2, 20, 2}, {3, 30, 3},     {4, 40, 4},
                          {5, 50, 1}, {7, 60, 1}, {0x1000, 70, 0}};
    const std::int32_t first[2] = {0, 0};
    for (const Case& c : cases) {
        const tab_stop tab{c.engineType, 0, c.position, 0};
        quire_set_tab(text.GetQuireRef(), first, &tab, 0);
    }
    // Only the tab at 20 is in both paragraphs.
    const tab_stop shared{2, 0, 20, 0};
    const std::int32_t second[2] = {5, 5};
    quire_set_tab(text.GetQuireRef(), second, &shared, 0);

    const std::vector<OVTabstop> one = text.GetTabstops(OVRangeSpec(0, 0));
    // The loop below indexes the case table with the same counter, so the size has to be right
    // before it starts.
    ASSERT_EQ(one.size(), 6u);
    for (std::size_t i = 0; i < one.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(one[i].GetPosition(), cases[i].position);
        EXPECT_EQ(one[i].GetType(), cases[i].type);
    }
    // Over both paragraphs the six tabs are still listed, and the value tells whether a tab is
    // common to them: 0 for the one at 10, which the second paragraph lacks, and 1 for the one at
    // 20.
    const std::vector<OVTabstop> both = text.GetTabstops(OVRangeSpec(0, 7));
    ASSERT_EQ(both.size(), 6u);
    EXPECT_EQ(both[0].GetValue(), 0);
    EXPECT_EQ(both[1].GetPosition(), 20);
    EXPECT_EQ(both[1].GetValue(), 1);
    EXPECT_TRUE(text.GetTabstops(OVRangeSpec(5, 5)).size() == 1u);
}

// Adds a tab by offsets, then removes it through the selection. The paths differ in what they
// report: the first event names the text alone, the second the selection too.
TEST_F(OVQuireTextFormattingTest, SettingATabstopAddsOneTabAndReportsIt)
{
    OVQuireText text(nullptr, &mListener);
    SetText(text, "One\rTwo");
    Flush(text);
    text.SetTabstop(OVTabstop(72, 3, 0), OVRangeSpec(5, 5));
    EXPECT_EQ(Flush(text), OVQuireText::kEventTextChanged);
    const std::vector<OVTabstop> tabs = text.GetTabstops(OVRangeSpec(5, 5));
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs[0].GetPosition(), 72);
    EXPECT_EQ(tabs[0].GetType(), 3);
    EXPECT_TRUE(text.GetTabstops(OVRangeSpec(0, 0)).empty());
    // Kind 0 takes the tab away again.
    quire_set_selection(text.GetQuireRef(), 5, 5, 0, false);
    text.SetTabstop(OVTabstop(72, 0, 0), OVSelectionRangeSpec());
    EXPECT_EQ(Flush(text), OVQuireText::kEventTextAndSelection);
    EXPECT_TRUE(text.GetTabstops(OVRangeSpec(5, 5)).empty());
}

// MayHaveTabstops answers for the whole document, so false lets a caller skip asking any
// paragraph, while true promises nothing about a given one.
TEST_F(OVQuireTextFormattingTest, ATextWithoutTabstopsSaysSoAndOneWithATabstopMayHaveThem)
{
    OVQuireText text(nullptr, &mListener);
    SetText(text, "One\rTwo\rThree");
    EXPECT_FALSE(text.MayHaveTabstops());
    text.SetTabstop(OVTabstop(72, 1, 0), OVRangeSpec(5, 5));
    EXPECT_TRUE(text.MayHaveTabstops());
    // Any paragraph's, not only the range's.
    EXPECT_TRUE(text.GetTabstops(OVRangeSpec(0, 0)).empty());
    // More text, with a new paragraph of its own, must not make the answer fall back to false
    // while the tab at offset 5 is still there.
    text.InsertTextAt("\rFour", OVTextPosition(text.GetTextLength()));
    EXPECT_TRUE(text.MayHaveTabstops());
}

TEST_F(OVQuireTextFormattingTest, TheRulerSpacingIsTheDefaultTabSpaceInInches)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One");
    par_info par{};
    par_info mask{};
    // The engine measures in points, 72 to the inch, so a default tab space of 36 must read as 36
    // / 72 = 0.5.
    par.def_tab_space = 36;
    mask.def_tab_space = -1;
    const std::int32_t all[2] = {0, 3};
    quire_set_par_info(text.GetQuireRef(), all, &par, &mask, 0);
    EXPECT_DOUBLE_EQ(text.GetRulerSpacing(OVRangeSpec(0, 3)), 0.5);
}

// The space before is stored as a distance but set and read as a number of lines. Which line
// height converts it depends on the paragraph: that of its style sheet if it has one, otherwise
// that of the font in the text.
TEST_F(OVQuireTextFormattingTest, SpaceBeforeLinesCountLinesOfTheStyleOrTheFont)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    const OVStyleSheetID sheet = Define(text, 24, kAlignLeft);
    text.ApplyStyleSheet(sheet, OVRangeSpec(0, 4));
    quire_style_info style{};
    quire_get_style_sheet(text.GetQuireRef(), static_cast<std::int16_t>(sheet.GetStyleID()),
                          &style);
    // One line is ascent plus descent. If these add up to 28, three lines are stored as 84 and 84
    // reads back as 3. A height of 0 would make every product 0, hence the check below.
    const std::int32_t sheetLine = style.ascent + style.descent;
    ASSERT_GT(sheetLine, 0);

    text.SetSpaceBeforeLines(3, OVRangeSpec(0, 1));
    EXPECT_EQ(ParAt(text, 0).top_extra, 3 * sheetLine);
    EXPECT_EQ(ParAt(text, 5).top_extra, 0);
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(0, 1)), 3);

    // Without a sheet the font's line counts.
    text.SetSpaceBeforeLines(2, OVRangeSpec(5, 6));
    EXPECT_GT(ParAt(text, 5).top_extra, 0);
    // The plain text is in a smaller font than the 24 point sheet, so two of its lines must stay
    // below two lines of the sheet. A conversion that used the other paragraph's sheet would reach
    // that bound.
    EXPECT_LT(ParAt(text, 5).top_extra, 2 * sheetLine);
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(5, 6)), 2);
}

// The paragraph description is read in one pass over the paragraph records:
// each field and its validity is what the engine's own read of that field
// answers, over single paragraphs, ranges that mix them and insertion
// points. The space before in lines is the same from the description.
TEST_F(OVQuireTextFormattingTest, EachParagraphFieldIsWhatItsOwnReadAnswers)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo\rThree\rFour");
    const OVStyleSheetID sheet = Define(text, 24, kAlignCenter);
    // The text has One at 0, Two at 4, Three at 8, Four at 14 and ends at 18. One and Two share
    // the sheet; the changes below then give each paragraph something its neighbours lack, so
    // ranges across them disagree in different fields.
    text.ApplyStyleSheet(sheet, OVRangeSpec(0, 8));
    text.SetParagraphSpec(OVParagraphDesc::MakeIndents(-10, 36, 60), OVRangeSpec(4, 8));
    text.SetSpaceBeforeLines(2, OVRangeSpec(4, 5));
    text.SetParagraphSpec(OVParagraphDesc::MakeSpacing(kOneAndAHalfSpacing), OVRangeSpec(8, 14));
    text.SetParagraphSpec(OVParagraphDesc::MakeLeading(kLeadingTight), OVRangeSpec(0, 4));
    text.SetParagraphSpec(OVParagraphDesc::MakePageBreak(true), OVRangeSpec(14, 18));
    text.SetSpaceBeforeLines(1, OVRangeSpec(14, 15));
    quire_rect page{};
    quire_get_area_bounds(text.GetQuireRef(), &page, nullptr);

    // The first four are whole paragraphs, followed by three insertion points including the end of
    // the text. The rest cross one or more paragraph borders, 3..4 is a mark alone, and 99 lies
    // past the end.
    const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
        {0, 4},  {4, 8}, {8, 14}, {14, 18}, {5, 5}, {0, 0},  {18, 18},
        {0, 18}, {2, 6}, {4, 9},  {9, 16},  {3, 4}, {99, 99}};
    for (const auto& [start, end] : ranges) {
        SCOPED_TRACE(std::to_string(start) + ".." + std::to_string(end));
        const OVRangeSpec range(start, end);
        const OVParagraphDesc read = text.GetParagraphSpec(range);
        // The class is handed the range as it stands, the engine a range cut to the text. For
        // 99..99 the engine is asked about 18..18, and the class has to give the same answer.
        const std::int32_t pair[2] = {std::clamp(start, 0, 18), std::clamp(end, 0, 18)};

        const OVStyleSheetID id = text.GetStyleSheetID(range);
        EXPECT_EQ(read.GetStyleSheetID().GetStyleID(), id.GetStyleID());
        EXPECT_EQ(read.GetStyleSheetID().GetParStyleID(), id.GetParStyleID());
        EXPECT_EQ(read.IsStyleSheetIDValid(), id.IsConsistent());

        pg_indents indents{};
        pg_indents uniform{};
        // The second record is a mask: a field in it is not 0 where all paragraphs of the range
        // agree. That is what each validity below is compared with, and the values are compared
        // even where they are not valid.
        quire_get_indents(text.GetQuireRef(), pair, &indents, &uniform, nullptr, nullptr);
        EXPECT_EQ(read.GetFirstIndent(), indents.first_indent);
        EXPECT_EQ(read.IsFirstIndentValid(), uniform.first_indent != 0);
        EXPECT_EQ(read.GetLeftIndent(), indents.left_indent);
        EXPECT_EQ(read.IsLeftIndentValid(), uniform.left_indent != 0);
        EXPECT_EQ(read.GetRightIndent(), page.right - page.left - indents.right_indent);
        EXPECT_EQ(read.IsRightIndentValid(), uniform.right_indent != 0);

        par_info par{};
        par_info mask{};
        quire_get_par_info(text.GetQuireRef(), pair, false, &par, &mask);
        EXPECT_EQ(read.GetSpaceBefore(), par.top_extra);
        EXPECT_EQ(read.IsSpaceBeforeValid(), mask.top_extra != 0);
        EXPECT_EQ(read.GetSpacing(), par.spacing);
        EXPECT_EQ(read.IsSpacingValid(), mask.spacing != 0);
        EXPECT_EQ(read.GetLeading(), par.leading_extra);
        EXPECT_EQ(read.IsLeadingValid(), mask.leading_extra != 0);
        EXPECT_EQ(read.GetAlignment(), par.justification);
        EXPECT_EQ(read.IsAlignmentValid(), mask.justification != 0);
        EXPECT_EQ(read.IsPageBreakValid(), mask.class_info != 0);

        // Turning the distance already read into lines must give what the text answers when asked
        // directly, so a caller that has the description can spare the second read.
        EXPECT_EQ(SpaceBeforeInLines(text, range, read.GetSpaceBefore()),
                  text.GetSpaceBeforeLines(range));
    }
    // The table reaches both answers of each validity.
    EXPECT_TRUE(text.GetParagraphSpec(OVRangeSpec(4, 8)).IsFirstIndentValid());
    EXPECT_FALSE(text.GetParagraphSpec(OVRangeSpec(2, 6)).IsFirstIndentValid());
    EXPECT_FALSE(text.GetParagraphSpec(OVRangeSpec(0, 18)).IsStyleSheetIDValid());
    EXPECT_EQ(text.GetSpaceBeforeLines(OVRangeSpec(4, 5)), 2);
}

// Gives the searches a fixed pattern to walk: One and Three carry sheet mA, Two and Four mB,
// starting at 0, 8, 4 and 14. mC is defined but applied nowhere, for searches that must fail. The
// sheets share a size and differ in alignment, so it is the paragraph sheet that tells them apart.
class StyleSearchTest : public OVQuireTextFormattingTest
{
protected:
    void SetUp() override
    {
        SetText(mText, "One\rTwo\rThree\rFour");
        mA = Define(mText, 12, kAlignLeft);
        mB = Define(mText, 12, kAlignCenter);
        mC = Define(mText, 12, kAlignRight);
        mText.ApplyStyleSheet(mA, OVRangeSpec(0, 4));
        mText.ApplyStyleSheet(mB, OVRangeSpec(4, 8));
        mText.ApplyStyleSheet(mA, OVRangeSpec(8, 14));
        mText.ApplyStyleSheet(mB, OVRangeSpec(14, 18));
    }

    OVQuireText mText{nullptr, nullptr};
    OVStyleSheetID mA;
    OVStyleSheetID mB;
    OVStyleSheetID mC;
};

// The flag answers whether a paragraph of the other sheet was met on the way, and the paragraph at
// the start position counts. From 5, in Two, the search for mA ends at 8 and has passed Two
// itself, which carries mB.
TEST_F(StyleSearchTest, TheNextParagraphOfAStyleIsFoundAndWhatWasPassedIsTold)
{
    bool passed = false;
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mA, true, mB, &passed, OVTextPosition(5)), 8);
    EXPECT_TRUE(passed);
    // Checking the current paragraph answers it.
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mB, true, mA, &passed, OVTextPosition(5)), 4);
    EXPECT_FALSE(passed);
    // Without the check the walk starts with the run at the position.
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mB, false, mA, &passed, OVTextPosition(6)), 4);
    // From One the walk reaches Two at 4 and has gone over mA alone, so asking about mC gives
    // false.
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mB, true, mC, &passed, OVTextPosition(1)), 4);
    EXPECT_FALSE(passed);
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mB, true, mA, &passed, OVTextPosition(9)), 14);
    EXPECT_TRUE(passed);
}

// The backward search answers the offset of the paragraph's mark, not its start. The paragraph at
// the position is left out: from 9, in Three, which carries mA itself, the answer is the mark of
// One at 3.
TEST_F(StyleSearchTest, ThePreviousParagraphOfAStyleAnswersItsMark)
{
    EXPECT_EQ(mText.FindPreviousParagraphOfStyle(mA, OVTextPosition(15)), 13);
    EXPECT_EQ(mText.FindPreviousParagraphOfStyle(mA, OVTextPosition(9)), 3);
    EXPECT_EQ(mText.FindPreviousParagraphOfStyle(mB, OVTextPosition(9)), 7);
}

// Answers the start of the paragraph and hands over its characters without the mark: "Two" and
// "Three" come back bare although both are followed by one. "Four" has no mark and simply ends
// with the text.
TEST_F(StyleSearchTest, AStyleSheetIsFoundWithItsParagraphsText)
{
    std::string text;
    EXPECT_EQ(mText.FindStyleSheet(mB, text, OVTextPosition(0)), 4);
    EXPECT_EQ(text, "Two");
    EXPECT_EQ(mText.FindStyleSheet(mA, text, OVTextPosition(5)), 8);
    EXPECT_EQ(text, "Three");
    EXPECT_EQ(mText.FindStyleSheet(mB, text, OVTextPosition(9)), 14);
    EXPECT_EQ(text, "Four");
}

// Covers both ways to fail, a sheet that no paragraph carries and one that lies only in the other
// direction.
TEST_F(StyleSearchTest, EverySearchAnswersMinusOneWhenNothingMatches)
{
    bool passed = true;
    std::string text = "untouched";
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mC, true, mB, &passed, OVTextPosition(0)), -1);
    EXPECT_TRUE(passed);
    // A caller that does not care what was passed may hand in null for the flag.
    EXPECT_EQ(mText.FindNextParagraphOfStyle(mA, false, mB, nullptr, OVTextPosition(15)), -1);
    EXPECT_EQ(mText.FindPreviousParagraphOfStyle(mC, OVTextPosition(18)), -1);
    EXPECT_EQ(mText.FindPreviousParagraphOfStyle(mB, OVTextPosition(2)), -1);
    EXPECT_EQ(mText.FindStyleSheet(mC, text, OVTextPosition(0)), -1);
    EXPECT_EQ(mText.FindStyleSheet(mA, text, OVTextPosition(15)), -1);
    // The string is written only on success, so after three letters of nothing found a caller
    // still has its old value and must go by the -1.
    EXPECT_EQ(text, "untouched");
}

TEST_F(OVQuireTextFormattingTest, AStyleSheetForAParagraphTakesItsMarkButStopsAtTheTextEnd)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "One\rTwo");
    const OVStyleSheetID sheet = Define(text, 18, kAlignRight);
    NotificationRecorder recorder({kFontChangedNotification}, nullptr);

    text.ApplyStyleSheetToParagraph(sheet, OVTextPosition(5), true);
    // The last paragraph has no mark to take, so the range ends at 7 and no mark may be added to
    // make up for it.
    EXPECT_EQ(Text(text), "One\rTwo");
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(4, 7)), sheet);
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(6, 7)).GetStyleID(), sheet.GetStyleID());
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(0, 4)).GetParStyleID(), 0);
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(3, 4)).GetStyleID(), 0);
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 1u);

    // One does have a mark. Its character style at 3..4 was 0 a moment ago and is now that of the
    // sheet, so the range reached past the letters to the mark.
    text.ApplyStyleSheetToParagraph(sheet, OVTextPosition(1), true);
    EXPECT_EQ(text.GetStyleSheetID(OVRangeSpec(3, 4)).GetStyleID(), sheet.GetStyleID());
}

TEST_F(OVQuireTextFormattingTest, SoftReturnsAroundThePointBecomeParagraphMarks)
{
    const char soft = static_cast<char>(GetQuireGlobals()->control_codes[kQuireSoftBreakCode]);
    struct Case
    {
        std::int32_t selection;
        // -1 stands for the place of the selection. The case with 0 and 9 sets both to different
        // values and expects the result for 9, so an offset that is given wins.
        std::int32_t offset;
        std::string expected;
    };
    // "ab|cd|ef|gh\rij|kl" with soft returns at 2, 5 and 8, and one in the
    // next paragraph at 14.
    const Case cases[] = {
        {4, -1, "ab\rcd\ref\rgh\rij|kl"}, {7, 7, "ab|cd\ref\rgh\rij|kl"},
        {0, 0, "ab\rcd\ref\rgh\rij|kl"},  {0, 9, "ab|cd|ef\rgh\rij|kl"},
        {16, 16, "ab|cd|ef|gh\rij\rkl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        OVQuireText text(nullptr, nullptr);
        std::string source = "ab|cd|ef|gh\rij|kl";
        std::replace(source.begin(), source.end(), '|', soft);
        SetText(text, source);
        quire_set_selection(text.GetQuireRef(), c.selection, c.selection, 0, false);
        // The nearest soft return before the point is converted, and so are those after it up to
        // the end of its paragraph. At 7 that means the ones at 5 and 8, while 2 is further back
        // and stays. At 9 there is one at 8 and nothing more before the mark at 11, so 14 in the
        // next paragraph is left alone.
        text.ConvertLineBreaks(c.offset);
        std::string expected = c.expected;
        std::replace(expected.begin(), expected.end(), '|', soft);
        EXPECT_EQ(Text(text), expected);
        // One character replaces one character, so no offset moves and the selection must be where
        // it was.
        EXPECT_EQ(text.GetSelection(), (OVGenericRange<int>{c.selection, c.selection}));
    }
}

// Runs each switch through its setter and getter by member pointer and compares the whole
// attribute word, so a setter that touched a neighbouring bit would fail.
TEST_F(OVQuireTextFormattingTest, TheDisplaySwitchesAreTheirOwnAttributeBits)
{
    struct Case
    {
        const char* name;
        std::uint32_t bit;
        void (OVQuireText::*set)(bool);
        bool (OVQuireText::*get)() const;
    };
    const Case cases[] = {
        {"invisibles", 0x80, &OVQuireText::SetShowInvisibles, &OVQuireText::IsShowingInvisibles},
        {"smart quotes", 0x800, &OVQuireText::SetUsesSmartQuotes, &OVQuireText::UsesSmartQuotes},
        {"caret", 0x8, &OVQuireText::SetHidesCaret, &OVQuireText::HidesCaret},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OVQuireText text(nullptr, nullptr);
        // Read for each new text, since the switches share the word with attributes that may be
        // set from the start.
        const std::uint32_t before = quire_get_attributes(text.GetQuireRef());
        (text.*c.set)(true);
        EXPECT_TRUE((text.*c.get)());
        EXPECT_EQ(quire_get_attributes(text.GetQuireRef()), before | c.bit);
        (text.*c.set)(false);
        EXPECT_FALSE((text.*c.get)());
        EXPECT_EQ(quire_get_attributes(text.GetQuireRef()), before & ~c.bit);
    }
    OVQuireText text(nullptr, &mListener);
    Flush(text);
    text.SetShowInvisibles(true);
    EXPECT_EQ(Flush(text), OVQuireText::kEventAppearance);
}

// The background goes into the engine's document. The text colour and the colour of the invisibles
// belong to the text object and leave the colour stored with the characters alone, as the last
// check shows.
TEST_F(OVQuireTextFormattingTest, TheBackgroundIsTheEngineColourAndTheOtherColoursAreTheTexts)
{
    OVQuireText text(nullptr, nullptr);
    const OVColor blue(0, 0, 0xFFFF);
    text.SetBackgroundColor(blue);
    EXPECT_EQ(text.GetBackgroundColor(), blue);
    std::uint16_t words[4] = {};
    quire_get_background_color(text.GetQuireRef(), words);
    // The engine takes the colour as 16-bit words with red first and blue third.
    EXPECT_EQ(words[2], 0xFFFF);
    EXPECT_EQ(words[0], 0);

    const OVColor grey(0x4000, 0x4000, 0x4000);
    text.SetTextColor(grey);
    text.SetInvisiblesColor(blue);
    EXPECT_EQ(text.GetTextColor(), grey);
    EXPECT_EQ(text.GetInvisiblesColor(), blue);
    EXPECT_EQ(text.GetBackgroundColor(), blue);
    EXPECT_NE(text.GetFontDesc(OVDocumentRangeSpec()).GetTextColor(), grey);
}

TEST_F(OVQuireTextFormattingTest, HeldViewNoticesArePostedOnceEachWhenTheOutermostHoldEnds)
{
    OVUndoMgr undoManager;
    OVQuireText text(&undoManager, nullptr);
    SetText(text, "Hello world");
    NotificationRecorder recorder(
        {kFontChangedNotification, kCheckMaxScrollNotification, kTextChangedNotification},
        static_cast<OVTextInterface*>(&text));
    {
        // Holds nest. The inner one ends after two font changes and must not post, because the
        // outer one is still open; the zero counts further down are read after it has gone.
        const StViewNoticesHeld outer(&text);
        {
            const StViewNoticesHeld inner(&text);
            text.ApplyFontDesc(OVFontDesc::MakeStyle(kBoldStyle), OVRangeSpec(0, 5), 1);
            text.ApplyFontDesc(OVFontDesc::MakeSize(18), OVRangeSpec(6, 11), 1);
        }
        // Only the view notices wait; what the edits changed is told at once.
        EXPECT_EQ(recorder.Count(kTextChangedNotification), 2u);
        text.SetParagraphSpec(OVParagraphDesc::MakeSpaceBefore(12), OVRangeSpec(0, 11));
        EXPECT_EQ(recorder.Count(kFontChangedNotification), 0u);
        EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 0u);
    }
    // Two font changes and one paragraph change were held, and each kind of notice comes out once,
    // however often it was asked for.
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 1u);
    EXPECT_EQ(recorder.Count(kCheckMaxScrollNotification), 1u);
    EXPECT_EQ(text.GetFontDesc(OVRangeSpec(0, 5)).GetStyle(), kBoldStyle);

    // Left by an exception, the hold drops what it held and ends.
    recorder.mNames.clear();
    try {
        // The throw destroys this object while the exception is on its way, which is how it can
        // tell leaving by failure from leaving normally.
        const StViewNoticesHeld held(&text);
        text.ApplyFontDesc(OVFontDesc::MakeStyle(kItalicStyle), OVRangeSpec(0, 5), 0);
        throw std::runtime_error("the read failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 0u);
    // Posted at once, which shows that the failed hold left no count behind. One that stayed open
    // would swallow this notice and those after it.
    text.ApplyFontDesc(OVFontDesc::MakeStyle(kBoldStyle), OVRangeSpec(0, 5), 0);
    EXPECT_EQ(recorder.Count(kFontChangedNotification), 1u);
}

// A reader clears the format of every paragraph it starts, the empty last
// one, before the element's sheet formats it. Leaving the clearing of the
// paragraph format to the sheet there leaves the text as clearing and then
// applying the sheet does, before and after the paragraph's characters come;
// elsewhere the format is cleared as always.
TEST_F(OVQuireTextFormattingTest, ClearingBeforeASheetLeavesTheTextAsClearingThenTheSheet)
{
    // Each row is played twice on separate texts, once with ClearFormatting and once with
    // ClearFormattingBeforeSheet, and the engine states are compared after the sheet, after more
    // characters and after unlocking.
    struct Case
    {
        const char* name;
        const char* text;
        bool newParagraph; // a paragraph mark typed at the end, as a reader starts one
        std::int32_t at;   // -1: the end
        bool secondSheet;
        bool ownIndents;
        bool boldRun; // the text before bold, so the insertion style is no sheet's own
        bool unknownSheet;
        bool twoParagraphs; // a second empty paragraph started right after the first
        bool drawing;       // not locked, as a reader locks the text it reads into
        // The expected answer: true where the paragraph clearing may be skipped because the sheet
        // sets that format anyway.
        bool leftToTheSheet;
    };
    // The first six rows start a new paragraph at the end of a locked text and use a sheet the
    // text knows, so the clearing is left to the sheet. Each of the five others lacks one of these
    // conditions and must be cleared in full. In "One\r\rTwo" offset 4 is the empty paragraph
    // between the two marks.
    const Case cases[] = {
        {"a new last paragraph after one of the same sheet", "One", true, -1, false, false, false,
         false, false, false, true},
        {"a new last paragraph after one of another sheet", "One", true, -1, true, false, false,
         false, false, false, true},
        {"a new last paragraph after one with its own indents", "One", true, -1, false, true, false,
         false, false, false, true},
        {"a new last paragraph after a bold run", "One", true, -1, true, false, true, false, false,
         false, true},
        {"two new empty paragraphs", "One", true, -1, false, false, false, false, true, false,
         true},
        {"two new empty paragraphs after a bold run", "One", true, -1, true, false, true, false,
         true, false, true},
        {"an empty paragraph in the middle", "One\r\rTwo", false, 4, true, false, false, false,
         false, false, false},
        {"the end of a last paragraph with text", "One\rTwo", false, -1, true, false, false, false,
         false, false, false},
        {"an empty text", "", false, -1, true, false, false, false, false, false, false},
        {"a sheet the text lacks", "One", true, -1, false, false, false, true, false, false, false},
        {"a text that draws", "One", true, -1, true, false, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        // Builds one text from the row and formats it in the way the flag selects. Both calls
        // follow the same steps in the same order, so a difference between the results can only
        // come from the clearing.
        const auto run = [&c](bool beforeSheet, std::int32_t& changes) {
            auto text = std::make_unique<OVQuireText>(nullptr, nullptr);
            SetText(*text, c.text);
            const OVStyleSheetID first = Define(*text, 12, kAlignLeft);
            const OVStyleSheetID second = Define(*text, 18, kAlignCenter);
            text->ApplyStyleSheet(first, OVRangeSpec(0, text->GetTextLength()));
            // Gives One a left indent that its sheet does not have, so a format that differs from
            // the sheet's own stands before the new paragraph.
            if (c.ownIndents) {
                pg_indents indents{};
                pg_indents mask{};
                indents.left_indent = 36;
                mask.left_indent = -1;
                const std::int32_t range[2] = {0, 3};
                quire_set_indents(text->GetQuireRef(), range, &indents, &mask, 0);
            }
            if (c.boldRun)
                text->ApplyFontDesc(OVFontDesc::MakeStyle(kBoldStyle), OVRangeSpec(0, 3), 0);
            if (!c.drawing)
                text->Lock();
            // The second of two new paragraphs takes the other sheet.
            const std::int32_t before = quire_get_change_counter(text->GetQuireRef());
            for (int n = 0; n < (c.twoParagraphs ? 2 : 1); ++n) {
                if (c.newParagraph)
                    text->InsertTextAt("\r", OVTextPosition(text->GetTextLength()));
                // Worked out again in each round, after the mark was typed, so -1 follows the
                // growing text: 4 for the first new paragraph after "One" and 5 for the second.
                const std::int32_t at = c.at < 0 ? text->GetTextLength() : c.at;
                // The comparison is made before the choice and flips in the second round: a row
                // without secondSheet uses first and then second, a row with it second and then
                // first. 77 and 78 are numbers that neither of the two defined pairs supplies.
                const OVStyleSheetID sheet = c.unknownSheet ? OVStyleSheetID(77, 78, true)
                                             : c.secondSheet != (n == 1) ? second
                                                                         : first;
                const OVRangeSpec paragraph(at, at);
                // The caret goes to the paragraph before anything is cleared, as the insertion
                // style is part of the state compared later.
                text->Select(paragraph, false);
                if (beforeSheet)
                    text->ClearFormattingBeforeSheet(paragraph, sheet);
                else
                    text->ClearFormatting(paragraph);
                text->OVQuireText::ApplyStyleSheet(sheet, paragraph);
            }
            changes = quire_get_change_counter(text->GetQuireRef()) - before;
            return text;
        };
        std::int32_t clearedChanges = 0;
        std::int32_t leftChanges = 0;
        const auto cleared = run(false, clearedChanges);
        const auto left = run(true, leftChanges);
        // Two states can be equal while the ways to them differ, so this check and the next belong
        // together: this one shows the result is the same, the next that a step was really saved.
        EXPECT_TRUE(StateOf(*cleared) == StateOf(*left)) << c.name;
        // The paragraph change left out shows in the count of changes.
        EXPECT_EQ(leftChanges < clearedChanges, c.leftToTheSheet) << c.name;

        // Typed characters take on the insertion style, so a difference that an empty paragraph
        // could still hide would now appear in the runs.
        for (OVQuireText* text : {cleared.get(), left.get()})
            text->InsertTextAt("Next", OVTextPosition(text->GetTextLength()));
        EXPECT_TRUE(StateOf(*cleared) == StateOf(*left)) << c.name << ", with its characters";
        // The rows that draw were never locked, so they have no lock to give back. For the others
        // the states are compared once more after work tied to the lock has had its chance to run.
        if (!c.drawing) {
            cleared->Unlock(false);
            left->Unlock(false);
            EXPECT_TRUE(StateOf(*cleared) == StateOf(*left)) << c.name << ", unlocked";
        }
        // An insertion point at the end, which is the last paragraph in each row, read through the
        // class as well as from the records.
        const OVRangeSpec last(left->GetTextLength(), left->GetTextLength());
        EXPECT_EQ(cleared->GetParagraphSpec(last).GetAlignment(),
                  left->GetParagraphSpec(last).GetAlignment())
            << c.name;
    }
}

} // namespace
