/*
 * Supplies the procedures through which the text engine styles, draws and decorates script text,
 * and registers them together. Drawing a run rewrites the colours in the engine's own style
 * record, calls the default drawing and puts the colours back. On the way it may leave a revision
 * on the text object, which the decoration of the line later reads and clears to choose the margin
 * mark, so a line's runs have to be drawn first. Except for the offspring spacing, the procedures
 * also pass on to the engine's default where there is one.
 */
#include "ScriptTextDrawing.h"

#include "Examine.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVFontSpec.h"
#include "OVMultiPageText.h"
#include "OVPen.h"
#include "OVPrintingPrefs.h"
#include "OVQuireFactory.h"
#include "OVQuireGraphics.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptPageRevisionIndexer.h"
#include "OVTextPosition.h"
#include "QuireConversions.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireDrawRecord.h"
#include "QuireEngine.h"
#include "QuireLinePiece.h"
#include "QuireParInfo.h"
#include "QuireRuns.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"
#include "RevisionDisplay.h"
#include "TextRevisionStyleHandler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kScriptCompareMarkID = 5;
constexpr const char* kScriptCompareMark = "|";
constexpr int kSceneNumberPadding = 5;
constexpr int kLeftAligned = 0;
constexpr int kRightAlignedNumber = 2;
constexpr std::int16_t kStageAfterErasing = 1;
constexpr int kZigzagStep = 2;
constexpr std::int32_t kTwelvePoints = 12;

OVSPText* ScriptTextOfDocument(quire_document_ref document)
{
    // Gives null both for a document without a text object and for one whose text is not a script.
    return dynamic_cast<OVSPText*>(OVQuireText::FromDocument(document));
}

std::unique_ptr<OVQuireGraphics> DecorationGraphicsFor(quire_document_ref document)
{
    OVQuireFactory* factory = OVQuireFactory::Instance();
    OVGraphicsImp* imp = factory ? factory->CreateGraphics(document) : nullptr;
    // Null means that nothing can be drawn; callers then leave out their decoration.
    return imp ? std::make_unique<OVQuireGraphics>(imp) : nullptr;
}

bool PrintsColouredText(OVQuireText& owner)
{
    // Paged text answers for itself; other text goes by the printing preferences, loaded anew at
    // each call.
    if (auto* paged = dynamic_cast<OVMultiPageText*>(&owner))
        return paged->PrintsColoredText();
    OVPrintingPrefs prefs;
    prefs.Load();
    return prefs.GetColoredText();
}

bool WordsEqual(const std::uint16_t* words, std::uint16_t red, std::uint16_t green,
                std::uint16_t blue)
{
    // Only red, green and blue are compared; the fourth word of a stored colour plays no part.
    return words[0] == red && words[1] == green && words[2] == blue;
}

void StoreColorWords(const OVColor& color, std::uint16_t* words)
{
    const quire_color_words engine = ToQuireColor(color);
    std::copy(engine.begin(), engine.end(), words);
}

// The style's point size in whole points (0 stands for 12).
std::int32_t WholePoints(const quire_style_info& style)
{
    if (style.point_size == 0)
        return kTwelvePoints;
    // The size is 16.16 fixed point: 655360 / 65536 gives 10, and 12.5 points round up to 13.
    return static_cast<std::int32_t>(std::lround(style.point_size / 65536.0));
}

std::int32_t ActiveRevisionID(const OVRevisionMgr& revisions)
{
    const OVRevisionObject* active = revisions.GetActiveRevisionConst();
    // With no active set the answer is 0, which matches no revised text: runs with id 0 are
    // skipped, and the ids gathered from a dual dialogue are above 0.
    return active ? active->GetID() : 0;
}

// The shown revision decides the run's colour and style, and the line's
// mark; a compare's red and blue text marks its line too.
void PrepareRunRevision(OVSPText& text, ScriptRunDrawInfo& info, std::int32_t offset)
{
    const quire_style_info& style = *info.mWalker->style;
    const std::int32_t runID = Examine::CustomStyleOf(style);
    const std::int32_t shownID = ActiveRevisionID(text.GetTextData().mRevisionMgr);
    // An id of 0 means that the run belongs to no revision.
    if (runID != 0) {
        TextRevisionStyleHandler handler;
        ApplyRevisionDisplay(text, info, shownID, runID, offset, handler);
    }
    // Comes after the revision step, so in a compare result the compare's mark replaces one that a
    // revised run has just left for the line.
    if (text.IsCompareResult() &&
        (WordsEqual(style.bg_color, 0xFFFF, 0, 0) || WordsEqual(style.bg_color, 0, 0, 0xFFFF)))
        text.SetRevisionStyle(kScriptCompareMarkID);
}

// A speaker's highlight colour behind the lines of the speech.
void ApplyCharacterHighlight(OVSPText& text, quire_style_info& style, std::int32_t offset)
{
    OVElementList* elements = text.GetElementList();
    if (!elements)
        return;
    // Elements of other types return here, before the search for a speaker.
    const int type = OVElement::GetTypeCode(text.GetElementAt(OVTextPosition(offset)));
    if (type != OVElement::kCharacterType && type != OVElement::kParentheticalType &&
        type != OVElement::kDialogueType)
        return;
    const std::string name = FindSpeakingCharacter(*elements, text, offset);
    if (name.empty())
        return;
    const CharacterHighlightInfo entry = text.GetTextData().mCharacterHighlighting.FindOrAdd(name);
    // A speaker whose highlight is switched off leaves the background chosen before.
    if (entry.mVisible)
        StoreColorWords(entry.mColor, style.bg_color);
}

void DrawFlaggedWordLine(quire_document_ref document, const quire_draw_record& line)
{
    const std::unique_ptr<OVQuireGraphics> graphics = DecorationGraphicsFor(document);
    if (!graphics)
        return;
    // The scale is in thousandths and at least 1, so the division below cannot be by zero. At a
    // scale of 2000 a coordinate of 300 becomes 150.
    const int scale = std::max(graphics->GetScale(), 1);
    const auto unscaled = [scale](std::int32_t value) {
        return static_cast<int>(std::lround(value * 1000.0 / scale));
    };
    const OVGenericPoint<int> start(unscaled(line.rect.left), unscaled(line.base.v));
    const OVGenericPoint<int> end(unscaled(line.rect.right), unscaled(line.base.v));
    const std::vector<OVGenericPoint<int>> points = FlaggedWordZigzag(start, end);
    OVLineSegmentList segments;
    // Each segment joins a point to the one before it, so a word without width, which yields a
    // single point, draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
        segments.emplace_back(points[i - 1], points[i]);
    graphics->DrawPolygon(segments, OVPen(OVColor(0xFFFF, 0, 0)));
}

// The engine draws the glyphs in the colour of the font installed for the
// style, so a changed colour is installed with the font.
void InstallRunFont(quire_document_ref document, quire_style_walker* walker)
{
    quire_style_info* style = walker->style;
    // A style without an install procedure is left alone, and its changed colours then reach the
    // drawing only through the style record.
    if (style->procs.install_font)
        style->procs.install_font(document, style, walker->font, nullptr, walker->overlay_sheet, 0);
}

bool SameColorWords(const std::array<std::uint16_t, 4>& saved, const std::uint16_t* words)
{
    // Compares all four saved words, so the pointer must lead to at least four.
    return std::equal(saved.begin(), saved.end(), words);
}

void DrawWithDefault(quire_document_ref document, quire_style_walker* walker,
                     const std::uint8_t* text, std::int32_t start, std::int32_t count,
                     quire_draw_record* line, std::int32_t extra, std::int16_t mode)
{
    if (const auto draw = GetQuireEngineDefaultProcs().draw_text)
        draw(document, walker, text, start, count, line, extra, mode);
}

// Draws the run of a text object in the colours it decides.
void DrawTextObjectRun(OVQuireText& owner, quire_document_ref document, quire_style_walker* walker,
                       const std::uint8_t* text, std::int32_t start, std::int32_t count,
                       quire_draw_record* line, std::int32_t extra, std::int16_t mode)
{
    quire_style_info& style = *walker->style;
    std::array<std::uint16_t, 4> savedText{};
    std::array<std::uint16_t, 4> savedBack{};
    // The style record belongs to the walker and is changed in place. Both colours are saved
    // first, so that they can be put back whatever the steps below do.
    std::copy(style.fg_color, style.fg_color + 4, savedText.begin());
    std::copy(style.bg_color, style.bg_color + 4, savedBack.begin());
    ScriptRunDrawInfo info;
    info.mDocument = document;
    info.mWalker = walker;
    info.mColor = owner.GetTextColor();
    const bool printing = owner.IsPrinting();
    // On screen colouring is always on; in print it depends on the coloured text setting.
    bool colouring = !printing || PrintsColouredText(owner);
    auto* script = dynamic_cast<OVSPText*>(&owner);
    // The draw record's offset is preferred; without a record the walker's own position serves.
    const std::int32_t offset = line ? line->text_offset : walker->offset;
    try {
        if (script) {
            info.mText = script;
            // Has to run before the background and highlight steps, because its test for compare
            // colours reads bg_color, which those steps overwrite.
            PrepareRunRevision(*script, info, offset);
            // A revision that forces its colour is coloured even in a print that is otherwise
            // black.
            colouring = colouring || info.mColorForced;
        }
        // Only black text takes the text object's colour; text with a colour of its own keeps it
        // unless the revision forces one.
        if (colouring && (WordsEqual(style.fg_color, 0, 0, 0) || info.mColorForced))
            StoreColorWords(info.mColor, style.fg_color);
        // White stands for no background of its own and gives way to the object's on screen. In
        // print it stays white.
        if (!printing && WordsEqual(style.bg_color, 0xFFFF, 0xFFFF, 0xFFFF))
            StoreColorWords(owner.GetBackgroundColor(), style.bg_color);
        // Last of the colour steps, so a visible highlight wins over the background just stored.
        if (script)
            ApplyCharacterHighlight(*script, style, offset);
    } catch (...) {
        // The run is drawn in whatever look it has by now.
    }
    // Worked out before the colours are put back, since the comparison would find no difference
    // afterwards.
    const bool recoloured =
        !SameColorWords(savedText, style.fg_color) || !SameColorWords(savedBack, style.bg_color);
    if (recoloured)
        InstallRunFont(document, walker);
    DrawWithDefault(document, walker, text, start, count, line, extra, mode);
    std::copy(savedText.begin(), savedText.end(), style.fg_color);
    std::copy(savedBack.begin(), savedBack.end(), style.bg_color);
    // A style saved by the revision step is handed to its own restore. Otherwise the font is
    // installed again only if the colours changed, so that the next run is not drawn in this one's
    // colour.
    if (info.mSavedStyle)
        TextRevisionStyleHandler::RestoreRevisionStyle(info);
    else if (recoloured)
        InstallRunFont(document, walker);
    // Drawn after the glyphs and on screen only, for runs whose style carries an adornment.
    if (!printing && line && Examine::AdornmentStyleOf(style) != 0) {
        try {
            DrawFlaggedWordLine(document, *line);
        } catch (...) {
            // A missing zigzag comes back with the next drawing.
        }
    }
}

// One line in the terms the decorations use. The offsets count from the start of the document's
// text, with mEnd just past the line, and the baseline is a vertical position before the drawing
// offset is added.
struct ScriptLine
{
    std::int32_t mStart = 0;
    std::int32_t mEnd = 0;
    std::int32_t mBaseline = 0;
    bool mParagraphStart = false;
};

ScriptLine LineOf(const quire_text_block& block, const quire_line_piece* first,
                  const quire_line_piece* last)
{
    ScriptLine line;
    line.mStart = block.start + first->start;
    // A piece must follow the last one. It is either the start of the next line or the terminator,
    // whose place is taken by the end of the block: in a block of 200 to 260, a last line starting
    // at piece offset 40 runs from 240 to 260.
    const quire_line_piece* next = last + 1;
    line.mEnd = next->flags == kQuirePieceTerminator ? block.end : block.start + next->start;
    // A piece's baseline is measured up from its bottom edge: bottom 120 and baseline 4 give 116.
    line.mBaseline = first->rect.bottom - first->baseline;
    line.mParagraphStart = (first->flags & kQuirePieceParStart) != 0;
    return line;
}

void DrawSceneNumbers(OVSPText& text, OVGraphics& graphics, const OVGenericPoint<int>& offset,
                      const ScriptLine& line, std::int32_t styleDescent)
{
    const OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
    if (!numbers.mDrawLeftSceneNum && !numbers.mDrawRightSceneNum)
        return;
    // A line whose start has no scene number gives an empty string and draws nothing.
    const std::string number = numbers.GetNumberString(0, OVTextPosition(line.mStart));
    if (number.empty())
        return;
    OVFontSpec font = numbers.GetNumberFontSpec();
    // Only a print without coloured text forces black; on screen and in coloured prints the number
    // follows the text colour.
    const bool black = text.IsPrinting() && !text.PrintsColoredText();
    font.SetTextColor(black ? kColorBlack : text.GetTextColor());
    const OVFontMetrics metrics = graphics.GetFontMetrics(font);
    const int width = graphics.MeasureText(number, font).mWidth + kSceneNumberPadding;
    const int height = metrics.GetHeight();
    const int left = text.GetWrapRect().mX + offset.mX;
    // The bottom lies below the baseline by the larger descent: a style descent of 3 and a number
    // descent of 5 give 3 + 2 = 5.
    const int bottom =
        line.mBaseline + styleDescent + offset.mY + std::max(metrics.mDescent - styleDescent, 0);
    if (numbers.mDrawLeftSceneNum)
        graphics.DrawTextInRect(
            number, {left + numbers.mLeftSceneNumIndent, bottom - height, width, height},
            kLeftAligned, font);
    // This indent marks the right edge of the number, unlike the left one. With an indent of 450
    // and a width of 30 the box runs from 420 to 450.
    if (numbers.mDrawRightSceneNum)
        graphics.DrawTextInRect(
            number, {left + numbers.mRightSceneNumIndent - width, bottom - height, width, height},
            kRightAlignedNumber, font);
}

// The revisions in the text of the dual dialogue that starts the line: its
// columns are drawn on their own, not through the script's runs.
std::vector<std::int32_t> BlockRevisions(OVSPText& text, const ScriptLine& line)
{
    std::vector<std::int32_t> ids;
    if (line.mEnd <= line.mStart)
        return ids;
    // Only the item at the line's first offset is looked at, so a line that begins with anything
    // but a dual dialogue gives an empty list.
    const OVEmbeddedRef item = text.GetEmbeddedRefAt(OVTextPosition(line.mStart));
    if (item.GetType() != OVEmbeddedRef::kDualDialogue || !item.GetHandle())
        return ids;
    try {
        OVEmbeddedDualDialogue block(item.GetHandle(), &text);
        for (const OVQuireText* column : {block.GetLeftText(), block.GetRightText()}) {
            if (!column || column->GetTextLength() == 0)
                continue;
            OVQuireParagraphIterator runs(*column, OVRangeSpec(0, column->GetTextLength()), 1);
            // An id can be gathered more than once. The caller only searches the list and takes
            // its maximum, so repeats do no harm.
            while (quire_style_walker* record = runs.Next())
                if (const std::int32_t id = OVQuireParagraph(record).GetCustomStyle(); id > 0)
                    ids.push_back(id);
        }
    } catch (...) {
        // A block that does not read shows no mark.
    }
    return ids;
}

std::int32_t ShownRevisionOfLine(OVSPText& text, const ScriptLine& line)
{
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    if (revisions.GetRevisionShown() != OVRevisionMgr::kShowPageRevision)
        return ActiveRevisionID(revisions);
    // With the page's set shown, the answer depends on the page the line starts on. The page gives
    // an index among the sets, while runs carry ids, so it is translated before it is compared.
    const std::int32_t page = text.GetPageOfOffset(OVTextPosition(line.mStart), false);
    return revisions.GetRevisionID(GetPageRevisionIndex(text, page));
}

// Of the block's revisions, the one its line is marked with, as a revised
// run would mark it: the shown revision, or the latest when all are shown.
std::int32_t BlockLineRevision(OVSPText& text, const ScriptLine& line)
{
    const std::vector<std::int32_t> ids = BlockRevisions(text, line);
    if (ids.empty())
        return -1;
    const std::int32_t shown = ShownRevisionOfLine(text, line);
    // With ids 2, 3 and 5, a shown 3 gives 3. A shown 4 gives 5 if all revisions or all marks
    // show, and -1 otherwise. The highest id counts as the latest.
    if (std::find(ids.begin(), ids.end(), shown) != ids.end())
        return shown;
    const OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    if (revisions.GetShowAllRevisions() || revisions.GetShowAllRevisionMarks())
        return *std::max_element(ids.begin(), ids.end());
    return -1;
}

void DrawLineMark(OVSPText& text, OVGraphics& graphics, const OVGenericPoint<int>& offset,
                  const ScriptLine& line, const quire_style_info& style)
{
    // Revised runs and deletions come first; a dual dialogue at the line's start is searched only
    // when they give nothing.
    std::int32_t f = GetLineRevision(text, line.mStart, line.mEnd);
    if (f == -1)
        f = BlockLineRevision(text, line);
    if (f == -1)
        return;
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    const std::int32_t g = ShownRevisionOfLine(text, line);
    const OVRevisionObject* revision = revisions.FindRevision(f);
    const std::int32_t size = WholePoints(style);
    // A real set with a mark is tried before the compare's, because the compare's id of 5 can also
    // be the id of a set. In a compare result the bar is drawn when that set is missing, has no
    // mark or is not to be marked here.
    if (revision && !revision->GetMark().empty() &&
        ShouldDrawLineMark(g, f, text, {line.mStart, line.mEnd}))
        DrawRevisionMark(text, graphics, offset, line.mBaseline, style.descent, size, f,
                         revision->GetMark());
    else if (text.IsCompareResult() && f == kScriptCompareMarkID)
        DrawRevisionMark(text, graphics, offset, line.mBaseline, style.descent, size, 0,
                         kScriptCompareMark);
}

void DrawNoteIcon(OVSPText& text, OVGraphics& graphics, const OVGenericPoint<int>& offset,
                  const ScriptLine& line)
{
    const OVScriptNoteMgr* notes = text.GetScriptNoteMgr();
    if (!notes || notes->GetScriptNotesHidden())
        return;
    auto* run = dynamic_cast<OVSPParagraphRun*>(
        text.GetTextData().mParagraphDataMgr.FindRunAt(line.mStart));
    // A paragraph can cover several lines. Requiring its start to be the line's start draws the
    // icon once, beside the first line.
    if (run && run->GetScriptNoteCount() > 0 && run->GetRange().mStart == line.mStart)
        run->DrawNoteIconAt(graphics, text, offset);
}

void DrawLineDecorations(OVSPText& text, quire_document_ref document, quire_style_walker* walker,
                         const quire_text_block& block, const quire_line_piece* first,
                         const quire_line_piece* last)
{
    const std::unique_ptr<OVQuireGraphics> graphics = DecorationGraphicsFor(document);
    if (!graphics)
        return;
    // Turns document coordinates into drawing ones: an origin of 10 and a scroll position of 300
    // give -290.
    OVGenericPoint<int> offset;
    {
        // The inner braces end the lock as soon as the two positions are read, before the walker
        // moves and anything is drawn.
        StLockedDocument locked(document);
        const quire_document* d = locked.Get();
        offset = {d->device.origin.h - d->scroll_position.h,
                  d->device.origin.v - d->scroll_position.v};
    }
    const ScriptLine line = LineOf(block, first, last);
    // The walker may stand elsewhere when the line is decorated. Moving it to the line's start
    // makes the descent and point size below those of the first character.
    quire_walk_to(walker, line.mStart);
    const quire_style_info style = walker->style ? *walker->style : quire_style_info{};
    // A continued line gets no number, nor does a line drawn through a document other than the
    // text's own.
    if (line.mParagraphStart && text.GetQuireRef() == document)
        DrawSceneNumbers(text, *graphics, offset, line, style.descent);
    DrawLineMark(text, *graphics, offset, line, style);
    DrawNoteIcon(text, *graphics, offset, line);
}

OVScriptPageRevisionIndexer& ScriptPageRevisionIndexer()
{
    // One object for the whole run of the program, so that its address can be installed and later
    // compared on removal.
    static OVScriptPageRevisionIndexer indexer;
    return indexer;
}

} // namespace

std::int32_t InitScriptTextStyle(quire_document_ref document, quire_style_info* style,
                                 std::int32_t offset)
{
    bool changed = false;
    if (style && Examine::AdornmentStyleOf(*style) != 0) {
        // Text typed beside a flagged word must not take over its adornment, which would draw a
        // zigzag under the new text too.
        Examine::SetAdornmentStyleOf(*style, 0);
        changed = true;
    }
    OVSPText* text = style ? ScriptTextOfDocument(document) : nullptr;
    if (text) {
        try {
            if (const OVElement* element = text->GetElementAt(OVTextPosition(offset))) {
                const std::int32_t sheet =
                    element->GetParagraphSpec().GetStyleSheetID().GetStyleID();
                // The sign only tells the derived form, so sheets are compared without it: a style
                // with -12 already matches sheet 12. A sheet of 0 means that the element names
                // none.
                if (sheet != 0 && std::abs(style->style_sheet_id) != std::abs(sheet)) {
                    Examine::StoreStyleBits(element->GetFontSpec().GetStyle(), *style);
                    // Text carries its sheet in the derived (negated) form.
                    style->style_sheet_id = -std::abs(sheet);
                    changed = true;
                }
            }
            OVRevisionMgr& revisions = text->GetTextData().mRevisionMgr;
            // With revision mode off the wanted id is 0, so typing next to revised text does not
            // carry on its revision.
            const std::int32_t wanted =
                revisions.GetRevisionMode() ? revisions.GetActiveRevision().GetID() : 0;
            if (Examine::CustomStyleOf(*style) != wanted) {
                Examine::SetCustomStyleOf(*style, wanted);
                changed = true;
            }
        } catch (...) {
            // The typed text keeps the style it had.
        }
    }
    std::int32_t result = 0;
    // The default runs last, on the style as changed above, and also when there is no style or no
    // script.
    if (const auto adjust = GetQuireEngineDefaultProcs().adjust_insertion_style)
        result = adjust(document, style, offset);
    // Returns 1 if either this procedure or the default changed the style; other results of the
    // default count as 0.
    return changed || result == 1 ? 1 : 0;
}

void DrawScriptTextRun(quire_document_ref document, quire_style_walker* walker,
                       const std::uint8_t* text, std::int32_t start, std::int32_t count,
                       quire_draw_record* line, std::int32_t extra, std::int16_t mode)
{
    // Without a style there are no colours to change, so the default draws alone.
    if (!walker || !walker->style) {
        DrawWithDefault(document, walker, text, start, count, line, extra, mode);
        return;
    }
    if (OVQuireText* owner = OVQuireText::FromDocument(document)) {
        // Text with an owner takes its colours from that object; the rest of this function deals
        // with text that has none.
        DrawTextObjectRun(*owner, document, walker, text, start, count, line, extra, mode);
        return;
    }
    constexpr std::uint32_t kPrintingAttribute = 0x200000;
    bool plain = false;
    try {
        if (quire_get_attributes(document) & kPrintingAttribute) {
            OVPrintingPrefs prefs;
            prefs.Load();
            plain = !prefs.GetColoredText();
        }
    } catch (...) {
        // If the attributes or preferences cannot be read, the run keeps its own colours.
        plain = true;
    }
    if (plain) {
        DrawWithDefault(document, walker, text, start, count, line, extra, mode);
        return;
    }
    // Text no text object owns is black on white.
    quire_style_info& style = *walker->style;
    std::array<std::uint16_t, 4> savedText{};
    std::array<std::uint16_t, 4> savedBack{};
    std::copy(style.fg_color, style.fg_color + 4, savedText.begin());
    std::copy(style.bg_color, style.bg_color + 4, savedBack.begin());
    StoreColorWords(kColorBlack, style.fg_color);
    StoreColorWords(kColorWhite, style.bg_color);
    // Installed twice: here so that the glyphs come out black on white, and after drawing so that
    // the style's own colours are in force again for what follows.
    InstallRunFont(document, walker);
    DrawWithDefault(document, walker, text, start, count, line, extra, mode);
    std::copy(savedText.begin(), savedText.end(), style.fg_color);
    std::copy(savedBack.begin(), savedBack.end(), style.bg_color);
    InstallRunFont(document, walker);
}

void DrawScriptLineDecorations(quire_document_ref document, quire_style_walker* walker,
                               std::int32_t lineNumber, std::int32_t parNumber,
                               quire_text_block* block, quire_line_piece* first,
                               quire_line_piece* last, quire_line_piece* previousFirst,
                               quire_line_piece* previousLast, const quire_rect* lineRect,
                               const quire_rect* clip, std::int16_t stage)
{
    // The margins are left out at this one stage, while the engine's default below is called at
    // every stage.
    if (stage != kStageAfterErasing && walker && block && first && last) {
        if (OVSPText* text = ScriptTextOfDocument(document)) {
            try {
                DrawLineDecorations(*text, document, walker, *block, first, last);
            } catch (...) {
                // The margins are drawn again with the next update.
            }
        }
    }
    if (const auto glitter = GetQuireEngineDefaultProcs().line_glitter)
        glitter(document, walker, lineNumber, parNumber, block, first, last, previousFirst,
                previousLast, lineRect, clip, stage);
}

void ScriptAlterParagraph(quire_document_ref document, par_info* oldPar, par_info* newPar,
                          par_info* mask)
{
    OVSPText* text = ScriptTextOfDocument(document);
    if (text && newPar && text->GetScript()) {
        try {
            // The script is told before the engine's default alters the paragraph. The sheet id
            // may be in its negated form, so the sign is dropped.
            text->GetScript()->ParagraphFormatChanged(std::abs(newPar->style_sheet_id));
        } catch (...) {
            // The script catches up with the next edit.
        }
    }
    if (const auto alter = GetQuireEngineDefaultProcs().alter_par)
        alter(document, oldPar, newPar, mask);
}

void ScriptAlterOffspring(quire_document_ref document, par_info* source, par_info* derived)
{
    if (!source || !derived || !ScriptTextOfDocument(document))
        return;
    const auto pair = static_cast<std::uint32_t>(source->user_data2);
    // The pair holds the divisor in the high 16 bits and the multiplier in the low 16, as
    // MakeOffspringSpacePair packs them. A pair of 0 means no rule, and a divisor of 0 or less is
    // refused before it can divide.
    const auto divisor = static_cast<std::int16_t>(pair >> 16);
    const auto multiplier = static_cast<std::int16_t>(pair & 0xFFFFu);
    if (pair == 0 || divisor <= 0)
        return;
    const std::int32_t space = derived->top_extra;
    // With divisor 2 and multiplier 3, a space of 24 becomes 36. A space of 25 does not divide
    // evenly, so the source's space is used: 12 gives 12 / 2 * 3 = 18.
    if (space % divisor == 0)
        derived->top_extra = multiplier * (space / divisor);
    else
        derived->top_extra = (source->top_extra / divisor) * multiplier;
}

std::int32_t MakeOffspringSpacePair(std::int16_t divisor, std::int16_t multiplier)
{
    // Both values pass through 16 unsigned bits, so a negative multiplier cannot spill its sign
    // into the divisor's half. Divisor 2 and multiplier 3 give 0x00020003.
    const std::uint32_t high = static_cast<std::uint16_t>(divisor);
    const std::uint32_t low = static_cast<std::uint16_t>(multiplier);
    return static_cast<std::int32_t>((high << 16) | low);
}

// Steps right by 2, swinging between one unit above and one below the end's height on a level
// line, and finishes exactly on the end. From (0, 10) to (5, 10) the points are (0, 9), (2, 11),
// (4, 9) and (5, 10). A start at or right of the end gives a single point.
std::vector<OVGenericPoint<int>> FlaggedWordZigzag(const OVGenericPoint<int>& start,
                                                   const OVGenericPoint<int>& end)
{
    std::vector<OVGenericPoint<int>> points;
    OVGenericPoint<int> point(start.mX, start.mY - 1);
    points.push_back(point);
    while (point.mX < end.mX) {
        // The clamp keeps the last step from passing the end when the width is not a multiple of
        // the step.
        const int x = std::min(point.mX + kZigzagStep, end.mX);
        if (x == end.mX) {
            points.push_back(end);
            break;
        }
        const int y = point.mY < end.mY ? point.mY + kZigzagStep : point.mY - kZigzagStep;
        point = {x, y};
        points.push_back(point);
    }
    return points;
}

void InstallScriptTextDrawing()
{
    OVQuireEngineProcs procs;
    procs.adjust_insertion_style = InitScriptTextStyle;
    procs.draw_text = DrawScriptTextRun;
    procs.line_glitter = DrawScriptLineDecorations;
    procs.alter_par = ScriptAlterParagraph;
    procs.alter_offspring = ScriptAlterOffspring;
    RegisterQuireEngineProcs(procs);
    // Lets code that knows only the OVPageRevisionIndexer interface ask for a page's revision. The
    // pointer stays valid because the indexer is a static object.
    OVPageRevisionIndexer::Install(&ScriptPageRevisionIndexer());
}

void RemoveScriptTextDrawing()
{
    // Clears the indexer only while it is still this one, so that another installed since stays in
    // use.
    if (OVPageRevisionIndexer::GetInstalled() == &ScriptPageRevisionIndexer())
        OVPageRevisionIndexer::Install(nullptr);
}
