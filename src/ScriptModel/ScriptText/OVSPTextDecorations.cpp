/*
 * Works out, draws and invalidates the marks a script page carries around its text: the continued
 * lines for scenes and speeches, the scene numbers beside them, and the space they take. Page
 * starts from the layout are compared with scene headings and speech elements to decide which
 * marks a page gets, and the drawing, the marker query and the invalidation share those tests and
 * the same reserve figures. The continuation settings come from the script, and their font height
 * is cached until the settings change. The later methods turn page numbers into labels and back,
 * heeding locked pages, and handle clicks and hovering on the paragraph marks.
 */
#include "OVSPText.h"

#include "CharacterCue.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontMetrics.h"
#include "OVGraphics.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintingPrefs.h"
#include "OVRangeSpec.h"
#include "OVSPHeaderDisplayObject.h"
#include "OVSPTextScript.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "QuireConversions.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuireRuns.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

namespace {

// A scene number is drawn in a box this much wider than the number.
constexpr int kSceneNumberPadding = 5;

// The character cue itself is left out, so a break directly between a cue and its first line of
// dialogue does not count as a speech running over.
bool IsDecoratedSpeechType(int type)
{
    return type == OVElement::kParentheticalType || type == OVElement::kDialogueType;
}

// The forced alignments (4 and 5) mean nothing for one line of decoration:
// it is drawn left-aligned.
int DecorationAlignment(const OVElement* element)
{
    const int alignment = element ? element->GetParagraphSpec().GetAlignment() : kAlignLeft;
    return alignment >= kAlignLeft && alignment <= kAlignFull ? alignment : kAlignLeft;
}

// A box between the element's indents, measured from the page's left edge;
// the whole width of the page without an element.
OVGenericRect<int> BetweenIndents(const OVElement* element, const OVGenericRect<int>& page, int top,
                                  int height)
{
    // Both indents count from the page's left edge, so the width is their difference: indents of
    // 72 and 432 give a box 360 wide starting 72 in. A right indent left of the left one gives
    // width 0, not a negative width.
    if (!element)
        return {page.mX, top, page.mWidth, height};
    const OVParagraphSpec& spec = element->GetParagraphSpec();
    const int left = page.mX + spec.GetLeftIndent();
    return {left, top, std::max(page.mX + spec.GetRightIndent() - left, 0), height};
}

// Works on its own copy of the text, so the caller's string keeps its curly quotes. It serves
// comparisons only; the drawn text is not straightened.
std::string Straightened(std::string text)
{
    StraightenQuotesInRange(text.data(), text.data() + text.size());
    return text;
}

} // namespace

// Measures the height of one line in the continuation font once and keeps it; -1 means not
// measured yet. Whoever changes that font has to reset the height, as SetMoreContinued does.
std::int32_t OVSPText::MeasureMoreContinuedHeight()
{
    if (mMoreContinuedHeight == -1) {
        const OVMoreContinued* settings = GetMoreContinued();
        // The 0 is returned without being kept, so the height is still measured once settings
        // exist.
        if (!settings)
            return 0;
        OVGraphics graphics = GetGraphics();
        mMoreContinuedHeight = graphics.GetFontMetrics(settings->GetFontSpec()).GetHeight();
    }
    return mMoreContinuedHeight;
}

// Adds up what stands above and below the body of a page. Parts that are switched off add nothing.
// The result depends on the settings alone and not on a page, so each page reserves the same space
// whether or not its marks are drawn.
OVSPText::PageReserve OVSPText::ComputePageReserve()
{
    PageReserve reserve;
    OVHeaderMgr& headers = GetHeaderMgr();
    const OVGenericRect<int> wrap = GetWrapRect();
    if (headers.DrawsHeader())
        reserve.mHeaderHeight = headers.GetHeaderHeight(wrap);
    if (headers.DrawsFooter())
        reserve.mFooterHeight = headers.GetFooterHeight(wrap);
    if (const OVMoreContinued* settings = GetMoreContinued()) {
        const std::int32_t height = MeasureMoreContinuedHeight();
        if (settings->GetFlag(OVMoreContinued::kDialogueTop))
            reserve.mDialogueTopHeight = height;
        if (settings->GetFlag(OVMoreContinued::kSceneTop))
            reserve.mSceneTopHeight = height;
        // The two marks at the foot share a single line's height here: with both switched on the
        // bottom reserve grows by one line, not two.
        if (settings->GetFlag(OVMoreContinued::kSceneBottom) ||
            settings->GetFlag(OVMoreContinued::kDialogueBottom))
            reserve.mBottomHeight = height;
    }
    const OVMultiPageData& data = GetPageData();
    // The margin already has room for the marks, so the larger of the two counts, not their sum.
    // With a top margin of 72, a header margin of 36, a header of 24 and two marks of 12, the
    // stack is 84 and wins; with a header of 12 it is 72 and the margin is just enough.
    reserve.mTopReserve =
        std::max(data.mTopMargin, reserve.mDialogueTopHeight + reserve.mHeaderHeight +
                                      reserve.mSceneTopHeight + data.mHeaderMargin);
    reserve.mBottomReserve = std::max(
        data.mBottomMargin, reserve.mBottomHeight + reserve.mFooterHeight + data.mFooterMargin);
    return reserve;
}

std::int32_t OVSPText::GetTopReserve()
{
    return ComputePageReserve().mTopReserve;
}

std::int32_t OVSPText::GetBottomReserve()
{
    return ComputePageReserve().mBottomReserve;
}

// Starts from the continuation font and lets the speaker change it. A visible highlight for the
// name sets the background and settles the matter; otherwise the look of the cue at cueOffset is
// taken over. An empty name gives the plain font, and a negative offset skips the cue.
OVFontSpec OVSPText::GetCharacterDecorationFont(const std::string& name, bool showColours,
                                                std::int32_t cueOffset)
{
    const OVMoreContinued* settings = GetMoreContinued();
    OVFontSpec font = settings ? settings->GetFontSpec() : OVMoreContinued().GetFontSpec();
    if (!name.empty()) {
        const CharacterHighlightInfo highlight = mTextData.mCharacterHighlighting.FindOrAdd(name);
        if (highlight.mVisible) {
            font.SetBackColor(highlight.mColor);
        } else if (cueOffset >= 0) {
            const OVGenericRange<int> paragraph = GetParagraphRange(cueOffset);
            // Leaves the paragraph's last character out of the range: a paragraph from 100 to 112
            // is examined from 100 to 111. The max keeps an empty paragraph from giving an end
            // before its start.
            const std::int32_t end = std::max(paragraph.mStart, paragraph.mEnd - 1);
            const OVFontDesc cue = GetFontDesc(OVRangeSpec(paragraph.mStart, end));
            if (cue.IsTextColorValid())
                font.SetTextColor(cue.GetTextColor());
            if (cue.IsBackgroundColorValid())
                font.SetBackColor(cue.GetBackColor());
            const std::int32_t valid = cue.GetValidStyles();
            // Only the style bits the cue reports as valid replace those of the font. With font
            // style 1 and cue style 2, valid bits of 3 give 2, while valid bits of 2 give 3
            // because bit 1 is kept from the font.
            font.SetStyle((font.GetStyle() & ~valid) | (cue.GetStyle() & valid));
        }
    }
    // Without colours the text is forced to black, but a background set above stays. With colours,
    // black counts as no choice of its own and gives way to the text colour of the view.
    if (!showColours)
        font.SetTextColor(kColorBlack);
    else if (font.GetTextColor() == kColorBlack)
        font.SetTextColor(GetTextColor());
    return font;
}

// Pages stand below one another at a step of the wrap height plus info.f10. With a top of 0, a
// height of 700 and an f10 of 20, page 3 starts at 2160.
OVGenericRect<int> OVSPText::GetDocumentPageRect(std::int32_t page) const
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    const OVGenericRect<int> wrap = GetWrapRect();
    // The product is formed in long long and clamped afterwards, since a large page number times
    // the step can exceed an int.
    const long long top = wrap.mY + static_cast<long long>(page) * (wrap.mHeight + info.f10);
    return {wrap.mX, static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX)), wrap.mWidth,
            wrap.mHeight};
}

// The scroll position is in document units, so it is taken off before the scaling, not after it.
OVGenericRect<int> OVSPText::DocumentRectToView(const OVGenericRect<int>& rect) const
{
    const OVGenericPoint<int> scroll = GetScrollPosition();
    return ScaleRectToScreen(GetQuireRef(),
                             {rect.mX - scroll.mX, rect.mY - scroll.mY, rect.mWidth, rect.mHeight});
}

// Returns the offset of the heading whose scene is still running where the page starts, or -1.
// With headings at 0 and 500, a page starting at 300 gives 0, and one starting at 500 gives -1
// because a new scene opens it. An element set to begin a new page also ends the carrying over.
std::int32_t OVSPText::SceneGoingOnOver(std::int32_t pageStart)
{
    const OVElement* element = GetElementAt(OVTextPosition(pageStart));
    if (element && element->GetParagraphSpec().GetNewPage())
        return -1;
    // Before the first scene heading no scene goes on.
    const std::int32_t scene =
        mTextData.mSceneNumberMgr.FindSceneHeading(OVTextPosition(pageStart));
    return scene >= 0 && scene != pageStart ? scene : -1;
}

std::string OVSPText::SceneTopText(const OVMoreContinued& settings, std::int32_t page,
                                   std::int32_t scene)
{
    std::string text = settings.GetString(OVMoreContinued::kSceneTop);
    // Counts the pages since the one with the scene's heading. For a heading on page 4, page 5
    // counts 1 and gets no number, while page 6 gets " (2)".
    const std::int32_t pages = page - GetPageOfOffset(OVTextPosition(scene), true);
    if (settings.GetDrawContinuedNums() && pages > 1)
        text += " (" + std::to_string(pages) + ")";
    return text;
}

// A switched-on mark with an empty text takes no line. SetMoreContinued compares this answer
// before and after a change to see whether the pages have to be laid out again.
bool OVSPText::KeepsMoreLine() const
{
    const OVMoreContinued* settings = GetMoreContinued();
    return settings && settings->GetFlag(OVMoreContinued::kDialogueBottom) &&
           !settings->GetString(OVMoreContinued::kDialogueBottom).empty();
}

bool OVSPText::KeepsContinuedCueLine() const
{
    const OVMoreContinued* settings = GetMoreContinued();
    return settings && settings->GetFlag(OVMoreContinued::kDialogueTop) &&
           !settings->GetString(OVMoreContinued::kDialogueTop).empty();
}

// Looks at the last character before the break and the first one after it; both have to belong to
// dialogue or a parenthetical. A page start of 0 gives an offset of -1, which is answered with
// type 0 without asking the text.
bool OVSPText::SpeechRunsOver(std::int32_t pageStart)
{
    const auto typeAt = [this](std::int32_t offset) {
        return offset < 0 ? 0 : GetElementTypeAt(OVTextPosition(offset));
    };
    return IsDecoratedSpeechType(typeAt(pageStart - 1)) && IsDecoratedSpeechType(typeAt(pageStart));
}

// Returns the cue to repeat over the page and sets cueOffset to where that cue stands in the text.
// When no speech runs over or no cue is found, cueOffset is negative and the text empty, so
// callers can test either.
std::string OVSPText::ContinuedCueOver(const std::string& continued, std::int32_t pageStart,
                                       std::int32_t& cueOffset)
{
    std::string cue;
    bool passedAction = false;
    bool passedHeading = false;
    cueOffset = SpeechRunsOver(pageStart)
                    ? FindPrecedingCharacter(cue, OVTextPosition(pageStart), passedAction,
                                             passedHeading, false)
                    : -1;
    if (cueOffset < 0)
        return {};
    // A cue that already ends in the same extension is not given it twice. Quotes are straightened
    // on both sides so that a curly and a straight apostrophe count as equal. "ANNA" with
    // "(CONT'D)" becomes "ANNA (CONT'D)".
    if (Straightened(GetCharacterExtension(cue)) != Straightened(continued))
        cue += " " + continued;
    return cue;
}

// Measures the text line at an offset and moves it to where the page is being drawn. The caller
// places its mark one mPitch above or below mBaseline, which puts the mark on the spacing of the
// speech itself.
OVSPText::SpeechLine OVSPText::SpeechLineAt(std::int32_t offset, bool last,
                                            const OVGenericRect<int>& pageRect, std::int32_t page)
{
    const OVTextPosition position(offset);
    const OVGenericRect<int> rect = GetLineRect(false, false, position);
    // Line positions come in the document's stacked pages, while pageRect may stand elsewhere. The
    // difference of the two page tops carries over one to the other.
    const int shift = pageRect.mY - GetDocumentPageRect(page).mY;
    SpeechLine line;
    line.mTop = rect.mY + shift;
    line.mBottom = rect.mY + rect.mHeight + shift;
    line.mBaseline = line.mBottom - GetBaselineAboveLineBottom(position);
    line.mPitch = rect.mHeight;
    // The last line of a page holds its paragraph's space above when it
    // opens the paragraph; a page's first line has lost it.
    const std::int32_t lineStart = GetLineRange(offset).mStart;
    if (last && lineStart > 0 && GetParagraphRange(lineStart).mStart == lineStart)
        line.mPitch -= GetSpaceAboveParagraph(lineStart);
    line.mPitch = std::max(line.mPitch, 1);
    return line;
}

// Reads the space from the layout engine's paragraph table, with the document locked for the whole
// look-up. A paragraph that starts a new area reports 0.
std::int32_t OVSPText::GetSpaceAboveParagraph(std::int32_t offset) const
{
    StLockedDocument locked(GetQuireRef());
    quire_document* d = locked.Get();
    // The run is copied out before par_runs is unlocked; the pointer from the look-up must not be
    // used after that.
    const quire_run run = *quire_find_par_run(d, offset, nullptr);
    quire_unlock_memory(d->par_runs);
    par_info par{};
    quire_get_record(d->par_table, run.index, &par);
    return (par.class_info & kQuireStartsNewArea) ? 0 : par.top_extra;
}

// Gives the texts of a page's marks without drawing them, by the same tests as
// DrawPageDecorations. All four stay empty when there are no settings, no script or no such page.
// Laying out through the page comes first because its start is read right after.
OVSPText::PageMarkers OVSPText::GetPageMarkers(std::int32_t page)
{
    PageMarkers markers;
    const OVMoreContinued* settings = GetMoreContinued();
    if (!settings || !mScript || page < 0 || !LayOutThroughPage(page))
        return markers;
    const auto pageStart = [this](std::int32_t p) { return GetPageStart(p); };
    // The first page has nothing before it to continue, so it gets no marks at its top.
    if (page > 0) {
        const std::int32_t start = pageStart(page);
        if (settings->GetFlag(OVMoreContinued::kSceneTop))
            if (const std::int32_t scene = SceneGoingOnOver(start); scene >= 0)
                markers.mSceneTop = SceneTopText(*settings, page, scene);
        const std::string continued = settings->GetString(OVMoreContinued::kDialogueTop);
        std::int32_t cueOffset = -1;
        if (settings->GetFlag(OVMoreContinued::kDialogueTop) && !continued.empty())
            markers.mDialogueTop = ContinuedCueOver(continued, start, cueOffset);
    }
    // The marks at the foot depend on how the next page starts, so the last page has none. The
    // test against INT_MAX keeps page + 1 from overflowing.
    if (page < INT_MAX && LayOutThroughPage(page + 1)) {
        const std::int32_t nextStart = pageStart(page + 1);
        if (settings->GetFlag(OVMoreContinued::kDialogueBottom) && SpeechRunsOver(nextStart))
            markers.mDialogueBottom = settings->GetString(OVMoreContinued::kDialogueBottom);
        if (settings->GetFlag(OVMoreContinued::kSceneBottom) && SceneGoingOnOver(nextStart) >= 0)
            markers.mSceneBottom = settings->GetString(OVMoreContinued::kSceneBottom);
    }
    return markers;
}

// Draws the four marks of one page into pageRect, on screen or on paper. Each goes through the
// same steps, cheapest first: is it switched on, does its area meet the clip, does the layout
// reach far enough, and does a scene or speech really run over.
void OVSPText::DrawPageDecorations(OVGraphics& graphics, std::int32_t page,
                                   const OVGenericRect<int>& pageRect)
{
    OVMoreContinued* settings = GetMoreContinued();
    if (!settings || !mScript || page < 0)
        return;
    OVElementList& elements = *GetElementList();
    const OVElement* heading = elements.FindByType(OVElement::kSceneHeadingType);
    const OVElement* character = elements.FindByType(OVElement::kCharacterType);
    OVSceneNumberMgr& numbers = mTextData.mSceneNumberMgr;
    const PageReserve reserve = ComputePageReserve();
    const OVMultiPageData& data = GetPageData();
    const bool printing = IsPrinting();
    // The screen shows colours in any case; paper shows them only when the printing preference
    // asks for it.
    const bool showColours = !printing || PrintsColoredText();
    const OVFontSpec plainFont = GetCharacterDecorationFont("", showColours, -1);
    const std::int32_t height = MeasureMoreContinuedHeight();
    const OVGenericRect<int> clip = graphics.GetClipRect();
    const int pageBottom = pageRect.mY + pageRect.mHeight;
    // On screen the old mark is painted over before the new one is drawn. On paper nothing has
    // been drawn there before, so no background is laid down.
    const auto fill = [&](const OVGenericRect<int>& area) {
        if (!printing && area.mHeight > 0)
            graphics.FillRect(area, GetBackgroundColor());
    };
    const auto pageStart = [this](std::int32_t p) { return GetPageStart(p); };
    // Each looked up only where a mark the settings keep asks for it: a
    // paint of a few lines lays out no page for marks it does not draw.
    std::optional<bool> pageLaidOut;
    std::optional<bool> nextLaidOut;
    std::optional<std::int32_t> nextStartFound;
    const auto pageExists = [&] {
        if (!pageLaidOut)
            pageLaidOut = LayOutThroughPage(page);
        return *pageLaidOut;
    };
    const auto nextExists = [&] {
        if (!nextLaidOut)
            nextLaidOut = page < INT_MAX && LayOutThroughPage(page + 1);
        return *nextLaidOut;
    };
    // Gives -1 when there is no next page. The marks below ask nextExists first, so the offset
    // they pass on is a real page start.
    const auto nextStart = [&] {
        if (!nextStartFound)
            nextStartFound = nextExists() ? pageStart(page + 1) : -1;
        return *nextStartFound;
    };

    // CONTINUED: over a page inside a scene, with the scene's number.
    const OVGenericRect<int> sceneTop(pageRect.mX,
                                      pageRect.mY + data.mHeaderMargin + reserve.mHeaderHeight,
                                      pageRect.mWidth, reserve.mSceneTopHeight);
    if (page > 0 && settings->GetFlag(OVMoreContinued::kSceneTop) && clip.Intersects(sceneTop) &&
        pageExists()) {
        const std::int32_t scene = SceneGoingOnOver(pageStart(page));
        if (scene >= 0) {
            fill(sceneTop);
            graphics.DrawTextLine(SceneTopText(*settings, page, scene),
                                  BetweenIndents(heading, pageRect, sceneTop.mY, height),
                                  kAlignLeft, plainFont);
            const std::string number =
                numbers.GetNumberString(OVSceneNumberMgr::kSceneNumber, OVTextPosition(scene));
            if (!number.empty()) {
                // The box is wider than the number by the padding, and the right-hand box also
                // ends that far short of its indent. A number 15 wide with a right indent of 500
                // gets a box of 20 from 475 to 495.
                const int width =
                    graphics.MeasureText(number, plainFont).mWidth + kSceneNumberPadding;
                if (numbers.mDrawLeftSceneNum)
                    graphics.DrawTextLine(
                        number,
                        {pageRect.mX + numbers.mLeftSceneNumIndent, sceneTop.mY, width, height},
                        kAlignLeft, plainFont);
                if (numbers.mDrawRightSceneNum)
                    graphics.DrawTextLine(
                        number,
                        {pageRect.mX + numbers.mRightSceneNumIndent - kSceneNumberPadding - width,
                         sceneTop.mY, width, height},
                        kAlignRight, plainFont);
            }
        }
    }

    // The speaker's cue with CONT'D over a page that starts inside a speech,
    // on the line the page-break rules keep free over the page's first line.
    const std::string continued = settings->GetString(OVMoreContinued::kDialogueTop);
    const int bodyTop = pageRect.mY + reserve.mTopReserve;
    // The cue is set one pitch above the page's first text line, which can put it below the
    // reserve, on the body's first line. The area tested against the clip therefore reaches two
    // lines into the body, or a partial paint would miss the cue.
    const OVGenericRect<int> dialogueTop(pageRect.mX, bodyTop - reserve.mDialogueTopHeight,
                                         pageRect.mWidth, reserve.mDialogueTopHeight + 2 * height);
    if (page > 0 && settings->GetFlag(OVMoreContinued::kDialogueTop) && !continued.empty() &&
        clip.Intersects(dialogueTop) && pageExists()) {
        std::int32_t cueOffset = -1;
        const std::int32_t start = pageStart(page);
        const std::string cue = ContinuedCueOver(continued, start, cueOffset);
        if (cueOffset >= 0) {
            const SpeechLine first = SpeechLineAt(start, false, pageRect, page);
            // The highlight belongs to the character, so the name is looked up without the
            // extension that the drawn cue carries.
            const OVFontSpec font =
                GetCharacterDecorationFont(StripCharacterExtension(cue), showColours, cueOffset);
            const OVFontMetrics metrics = graphics.GetFontMetrics(font);
            // The text is placed by its baseline and not by its box, so a cue in another font size
            // still lines up. With a first baseline at 110, a pitch of 12 and an ascent of 9, the
            // cue's baseline is 98 and its box starts at 89.
            const int baseline = first.mBaseline - first.mPitch;
            fill({pageRect.mX, first.mTop - first.mPitch, pageRect.mWidth, first.mPitch});
            graphics.DrawTextLine(cue,
                                  BetweenIndents(character, pageRect, baseline - metrics.mAscent,
                                                 metrics.GetHeight()),
                                  DecorationAlignment(character), font);
        }
    }

    // MORE under a page that ends inside a speech, on the line the
    // page-break rules keep free under the page's last line.
    const std::string more = settings->GetString(OVMoreContinued::kDialogueBottom);
    const int areaBottom = pageBottom - data.mFooterMargin;
    // The mark stands between the page's last line and its footer: a paint
    // that misses the page down to there has no page end to look up.
    const OVGenericRect<int> moreReach(pageRect.mX, pageRect.mY, pageRect.mWidth,
                                       areaBottom - pageRect.mY);
    if (settings->GetFlag(OVMoreContinued::kDialogueBottom) && !more.empty() &&
        clip.Intersects(moreReach) && nextExists()) {
        // Notes where the next page starts, once after each change of the text, the first time a
        // paint gets this far. Clearing the flag keeps later paints from overwriting the offset.
        if (mTextChangedSinceBreak) {
            mPageBreakOffset = nextStart();
            mTextChangedSinceBreak = false;
        }
        // Only a page that ends inside a speech has its last line looked up.
        const bool runsOver = SpeechRunsOver(nextStart());
        const OVGenericRange<int> lines =
            runsOver ? GetRange(OVPageRangeSpec(page)) : OVGenericRange<int>();
        // The range's end lies one past its last character, so end - 1 is on the page's last line.
        // The max covers an empty range.
        const SpeechLine last =
            runsOver ? SpeechLineAt(std::max(lines.mStart, lines.mEnd - 1), true, pageRect, page)
                     : SpeechLine{};
        const OVGenericRect<int> moreArea(pageRect.mX, last.mBottom, pageRect.mWidth,
                                          areaBottom - last.mBottom);
        // runsOver is tested first because without it last is an empty SpeechLine and moreArea
        // means nothing.
        if (runsOver && clip.Intersects(moreArea)) {
            std::string speaker;
            bool passedAction = false;
            bool passedHeading = false;
            // The search goes back from the next page's start to find who is speaking at the
            // break. Only the name and the place of the cue are used, for the font; the text drawn
            // is the MORE string.
            const std::int32_t cueOffset = FindPrecedingCharacter(
                speaker, OVTextPosition(nextStart()), passedAction, passedHeading, true);
            const OVFontSpec font = GetCharacterDecorationFont(speaker, showColours, cueOffset);
            const OVFontMetrics metrics = graphics.GetFontMetrics(font);
            const int baseline = last.mBaseline + last.mPitch;
            fill(moreArea);
            graphics.DrawTextLine(more,
                                  BetweenIndents(character, pageRect, baseline - metrics.mAscent,
                                                 metrics.GetHeight()),
                                  DecorationAlignment(character), font);
        }
    }

    // CONTINUED under a page whose scene goes on.
    const int sceneBottomEnd = pageBottom - data.mFooterMargin - reserve.mFooterHeight;
    // This mark has to come after MORE. The area filled for MORE runs from the last text line down
    // past this one, so on screen the other order would wipe the scene's mark out again.
    const OVGenericRect<int> sceneBottom(pageRect.mX, sceneBottomEnd - reserve.mBottomHeight,
                                         pageRect.mWidth, reserve.mBottomHeight);
    const std::string sceneMore = settings->GetString(OVMoreContinued::kSceneBottom);
    if (settings->GetFlag(OVMoreContinued::kSceneBottom) && !sceneMore.empty() &&
        clip.Intersects(sceneBottom) && nextExists()) {
        if (SceneGoingOnOver(nextStart()) >= 0) {
            fill(sceneBottom);
            OVGenericRect<int> box =
                BetweenIndents(heading, pageRect, sceneBottomEnd - height, height);
            // The text is set against the right edge, so a right indent beyond the paper would
            // push it off the page. On a page 612 wide, a box from 108 to 700 is cut to a width of
            // 504.
            box.mWidth =
                std::max(std::min(box.mX + box.mWidth, pageRect.mX + pageRect.mWidth) - box.mX, 0);
            graphics.DrawTextLine(sceneMore, box, kAlignRight, plainFont);
        }
    }
}

// Marks for repainting the areas that DrawPageDecorations fills, on the pages in view. The kind
// chooses between the MORE areas alone, the marks at the top, and the top together with the
// footer.
void OVSPText::InvalidateDecorations(int kind, std::int32_t offset)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    if (GetTextLength() == 0)
        return;
    const OVGenericRange<int> visible = GetRange(kVisibleRangeSpec);
    const std::int32_t firstPage = GetPageOfOffset(OVTextPosition(visible.mStart), false);
    const std::int32_t lastPage = GetPageOfOffset(OVTextPosition(visible.mEnd), false);
    // A change below the pages in view cannot move anything in them. A change above them can, so
    // then the loop starts at the first visible page and not at the page of the offset.
    if (GetPageOfOffset(OVTextPosition(offset), false) > lastPage)
        return;
    const PageReserve reserve = ComputePageReserve();
    const std::int32_t height = MeasureMoreContinuedHeight();
    const OVMultiPageData& data = GetPageData();
    const OVGenericRect<int> view = GetViewBounds();
    // Takes an area in document coordinates, moves it into the view and cuts it to the visible
    // part. Empty areas drop out here, so the callers below need not test for a header or mark of
    // height 0.
    const auto invalidate = [&](const OVGenericRect<int>& area) {
        const OVGenericRect<int> shown = DocumentRectToView(area).Intersection(view);
        if (shown.mWidth > 0 && shown.mHeight > 0)
            InvalidateRect(shown);
    };
    // Every visible page, the MORE areas included: a change moves the
    // breaks of all the pages after it.
    for (std::int32_t page = firstPage; page <= lastPage; ++page) {
        const OVGenericRect<int> rect = GetDocumentPageRect(page);
        const int bottom = rect.mY + rect.mHeight;
        const int footerTop = bottom - data.mFooterMargin - reserve.mFooterHeight;
        const OVGenericRect<int> footer(rect.mX, footerTop, rect.mWidth, bottom - footerTop);
        // MORE follows the last text line, whose place differs from page to page, so the area is
        // measured from the text and not taken from the reserve.
        if (kind == kDecorationsMore) {
            const OVGenericRange<int> lines = GetRange(OVPageRangeSpec(page));
            const OVGenericRect<int> lastLine =
                GetLineRect(false, false, OVTextPosition(std::max(lines.mStart, lines.mEnd - 1)));
            const int textBottom = lastLine.mY + lastLine.mHeight;
            invalidate({rect.mX, textBottom, rect.mWidth, footerTop - textBottom});
        } else {
            invalidate({rect.mX, rect.mY + data.mHeaderMargin, rect.mWidth, reserve.mHeaderHeight});
            invalidate({rect.mX, rect.mY + data.mHeaderMargin + reserve.mHeaderHeight, rect.mWidth,
                        reserve.mSceneTopHeight});
            invalidate({rect.mX, rect.mY + reserve.mTopReserve - reserve.mDialogueTopHeight,
                        rect.mWidth, reserve.mDialogueTopHeight});
            // The cue with CONT'D stands on the body's first line.
            invalidate({rect.mX, rect.mY + reserve.mTopReserve, rect.mWidth, 2 * height});
        }
        // A page whose foot is out of sight is the last one in view.
        if (!DocumentRectToView(footer).Intersects(view))
            break;
        // The footer is reached only when it is in sight, because the loop has ended by now for a
        // page cut off above it.
        if (kind == kDecorationsTopAndFooter)
            invalidate(footer);
    }
}

// Takes view coordinates. Rectangles from the document go through DocumentRectToView first.
void OVSPText::InvalidateRect(const OVGenericRect<int>& rect)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    GetPaintSurface().Invalidate(rect);
}

std::unique_ptr<OVHeaderDisplayObject> OVSPText::CreateHeaderDisplayObject(std::int32_t fieldKind)
{
    return std::make_unique<OVSPHeaderDisplayObject>(fieldKind, this);
}

// While one layout hold lasts, the preference is loaded once and the answer kept, so all pages of
// that run agree even if the preference changes meanwhile. A hold of 0 means none, and each call
// then loads it afresh.
bool OVSPText::PrintsColoredText()
{
    const std::uint64_t hold = GetPageLayoutHold();
    if (hold && hold == mColoredTextHold)
        return mColoredTextHeld;
    OVPrintingPrefs prefs;
    prefs.Load();
    mColoredTextHold = hold;
    mColoredTextHeld = prefs.GetColoredText();
    return mColoredTextHeld;
}

// With locked pages the label comes from the lock that covers the page's first character, not from
// counting pages. Without them the base class numbers the page.
std::string OVSPText::GetPageLabelForIndex(std::int32_t page, bool layOut)
{
    const OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    if (!lockedPages.HasLockedPages())
        return OVMultiPageText::GetPageLabelForIndex(page, layOut);
    return lockedPages.GetPageLabelAt(GetRange(OVPageRangeSpec(page)).mStart, layOut);
}

// Same choice as for an index, but the position itself is looked up among the locked pages.
std::string OVSPText::GetPageLabel(const OVTextPosition& position, bool layOut)
{
    const OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    if (!lockedPages.HasLockedPages())
        return OVMultiPageText::GetPageLabel(position, layOut);
    return lockedPages.GetPageLabelAt(GetOffset(position), layOut);
}

// Turns a typed label into a page index counted from 0, or -1 when there is no such page. With
// locked pages the label is looked up as it stands, so "12A" can be found; without them it has to
// be a number, with spaces allowed on both sides.
std::int32_t OVSPText::GetPageFromLabel(const std::string& label)
{
    const OVLockedPageMgr& lockedPages = mTextData.mLockedPageMgr;
    if (lockedPages.HasLockedPages()) {
        const std::int32_t start = lockedPages.FindPageStartByLabel(label);
        return start < 0 ? -1 : GetPageOfOffset(OVTextPosition(start), true);
    }
    std::size_t at = label.find_first_not_of(' ');
    long long number = -1;
    if (at != std::string::npos && label[at] >= '0' && label[at] <= '9') {
        number = 0;
        // The number stops growing at INT_MAX, so a long row of digits cannot overflow; it simply
        // ends up beyond the last page.
        for (; at < label.size() && label[at] >= '0' && label[at] <= '9'; ++at)
            number = std::min(number * 10 + (label[at] - '0'), static_cast<long long>(INT_MAX));
        // Anything but spaces after the digits rejects the label: "12A" gives -1 here and not page
        // 12.
        if (label.find_first_not_of(' ', at) != std::string::npos)
            return -1;
    }
    // A label without a number counts as -1, which finds the first page.
    const long long page =
        std::max(number - GetHeaderMgr().GetFirstPageNumber() - 1, static_cast<long long>(0));
    // With a first page number of 0, the label "12" gives index 11. An index past the last page
    // gives -1, while a number that is too small was raised to 0 above.
    return page < GetPageCount(true) ? static_cast<std::int32_t>(page) : -1;
}

// Looks for something after the first group of digits in a locked page's label. "12A" has a
// suffix; "12" and "A12" have none.
bool OVSPText::HasLockedPageSuffix(std::int32_t page)
{
    if (!mTextData.mLockedPageMgr.HasLockedPages())
        return false;
    const std::string label = GetPageLabelForIndex(page, true);
    const std::size_t digits = label.find_first_of("0123456789");
    if (digits == std::string::npos)
        return false;
    return label.find_first_not_of("0123456789", digits) != std::string::npos;
}

void OVSPText::SetMoreContinued(const OVMoreContinued& settings)
{
    OVMoreContinued* target = GetMoreContinued();
    if (!target)
        return;
    // Both answers are taken before the copying, because the settings they are read from are the
    // ones overwritten below.
    const bool keptMore = KeepsMoreLine();
    const bool keptCue = KeepsContinuedCueLine();
    for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
        target->SetFlag(marker, settings.GetFlag(marker));
        target->SetString(marker, settings.GetString(marker));
    }
    target->mAutoCharacterContinued = settings.mAutoCharacterContinued;
    target->SetDrawContinuedNums(settings.GetDrawContinuedNums());
    const OVFontSpec& from = settings.GetFontSpec();
    // The font is copied one attribute at a time into the script's own font object, which stays in
    // place.
    OVFontSpec& font = target->GetFontSpec();
    font.SetBackColor(from.GetBackColor());
    font.SetTextColor(from.GetTextColor());
    font.SetFont(from.GetFont());
    font.SetSize(from.GetSize());
    font.SetStyle(from.GetStyle());
    // The decorations' height follows the font.
    ResetMoreContinuedHeight();
    // MORE and the cue with CONT'D take lines of the pages.
    if (keptMore != KeepsMoreLine() || keptCue != KeepsContinuedCueLine())
        InvalidateRange(OVDocumentRangeSpec());
}

// Adds the script's own reactions to a text event before the base class passes it on. The handler
// for times in headers and footers is asked for an update on changes of text or appearance, and
// only if there is one.
void OVSPText::PostTextEvent(std::int32_t flags, std::int32_t flushNow)
{
    if ((flags & kEventTextChanged) != 0 && mRevisionEdit) {
        // Text of another revision now meets the edit: the revision
        // colouring is drawn again.
        const auto [offset, delta] = *mRevisionEdit;
        // The edit is copied out and cleared before anything else, so that it is dealt with once,
        // even if the repaint leads to another event.
        mRevisionEdit.reset();
        // Compares one character at the edit with one at the far side of it. An offset of 40 with
        // a delta of -1 compares the styles at 40 and 39; a sum below 0 is held at the start of
        // the text.
        const std::int32_t other = std::max(offset + delta, 0);
        bool valid = false;
        if (GetExamine().GetCustomStyle(OVRangeSpec(offset, offset + 1), valid) !=
            GetExamine().GetCustomStyle(OVRangeSpec(other, other + 1), valid))
            Invalidate();
    }
    if ((flags & (kEventTextChanged | kEventAppearance)) != 0 && mHeaderFooterTimeHandler)
        mHeaderFooterTimeHandler->Request();
    OVMultiPageText::PostTextEvent(flags, flushNow);
}

// Offers the click to the visible runs in order and stops at the first that takes it, so one click
// never sets off two notes. The result tells the caller whether the click is used up.
bool OVSPText::HitTestParagraphMarks(const OVGenericPoint<int>& point, std::int32_t clicks)
{
    const OVGenericRange<int> visible = GetRange(kVisibleRangeSpec);
    for (OVAbstractParagraphRun* run : mTextData.mParagraphDataMgr.GetRunsInRange(visible)) {
        auto* scriptRun = dynamic_cast<OVSPParagraphRun*>(run);
        if (scriptRun && scriptRun->HandleNoteIconClick(*this, point, clicks))
            return true;
    }
    return false;
}

// Keeps at most one note icon highlighted, the one under the pointer. When areas overlap the last
// one found wins, since the search does not stop at a hit.
void OVSPText::TrackParagraphMarks(const OVGenericPoint<int>& point)
{
    const OVGenericRange<int> visible = GetRange(kVisibleRangeSpec);
    OVSPParagraphRun* over = nullptr;
    for (OVAbstractParagraphRun* run : mTextData.mParagraphDataMgr.GetRunsInRange(visible)) {
        auto* scriptRun = dynamic_cast<OVSPParagraphRun*>(run);
        if (!scriptRun)
            continue;
        for (const OVParagraphHotArea& area : scriptRun->GetNoteIconAreas(*this)) {
            const OVGenericRect<int>& r = area.mRect;
            // The right and bottom edges are outside the area, so two icons that touch never both
            // hold the same point.
            if (point.mX >= r.mX && point.mX < r.mX + r.mWidth && point.mY >= r.mY &&
                point.mY < r.mY + r.mHeight)
                over = scriptRun;
        }
    }
    // The run is remembered by its start offset and not by pointer, since runs can go away between
    // two moves of the pointer. -1 stands for no icon.
    const std::int32_t start = over ? over->GetRange().mStart : -1;
    // Nothing is drawn while the pointer stays on the same icon, or stays off all of them.
    if (start == mHoveredMarkRun)
        return;
    // The old highlight goes before the new one is set; afterwards mHoveredMarkRun would no longer
    // tell which run to restore.
    EndParagraphMarkTracking();
    if (!over)
        return;
    mHoveredMarkRun = start;
    OVGraphics graphics = GetGraphics();
    over->SetNoteIconHighlight(graphics, *this, 1, true);
}

// Takes the highlight off the remembered icon. It can be called at any time, since it returns at
// once when no icon is highlighted.
void OVSPText::EndParagraphMarkTracking()
{
    if (mHoveredMarkRun < 0)
        return;
    auto* run =
        dynamic_cast<OVSPParagraphRun*>(mTextData.mParagraphDataMgr.FindRunAt(mHoveredMarkRun));
    // Cleared before the run is checked, so that a run that has gone does not leave its offset
    // behind.
    mHoveredMarkRun = -1;
    // After an edit another run may start at the remembered offset. It is left alone unless its
    // own icon is highlighted.
    if (!run || !run->IsNoteIconHighlighted())
        return;
    OVGraphics graphics = GetGraphics();
    run->SetNoteIconHighlight(graphics, *this, 1, false);
}
