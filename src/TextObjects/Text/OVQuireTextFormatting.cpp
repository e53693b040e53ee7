#include "OVQuireText.h"

#include "FontDescReading.h"
#include "OVDrawPrepMgr.h"
#include "OVDrawPrepper.h"
#include "OVFontDesc.h"
#include "OVFontMappingMgr.h"
#include "OVFontMetrics.h"
#include "OVGraphics.h"
#include "OVNotificationCenter.h"
#include "OVParagraphDesc.h"
#include "OVRangeSpec.h"
#include "OVStyleSheetID.h"
#include "OVTextEvent.h"
#include "OVTextNotifications.h"
#include "OVUndoable.h"
#include "ParagraphSpaceBefore.h"
#include "QuireAttributes.h"
#include "QuireBoundaries.h"
#include "QuireConversions.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireScaling.h"
#include "QuireStyleSheets.h"
#include "QuireStyleWalker.h"
#include "QuireTabs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

constexpr std::uint32_t kFormattingShowInvisiblesAttribute = 0x80;
constexpr std::uint32_t kFormattingSmartQuotesAttribute = 0x800;
constexpr std::uint32_t kNoCaretAttribute = 0x8;
// The new-page flag of a paragraph record's class word.
constexpr std::int16_t kNewPageBit = 0x4;
// The low bits of an engine tab type are its kind.
constexpr std::int32_t kTabKindBits = 0xFFF;
// A font record whose name was set by the caller, not inherited.
constexpr std::uint16_t kFontNameGiven = 0x0004;
constexpr std::size_t kFormattingLongestFontName = 63;
constexpr double kPointsPerInch = 72.0;
// An engine scale is a ratio of two signed 16-bit numbers.
constexpr std::int32_t kLargestScale = 32767;

std::int32_t PageAreaWidth(quire_document_ref document)
{
    quire_rect page{};
    quire_get_area_bounds(document, &page, nullptr);
    return page.right - page.left;
}

std::string MapFontName(const std::string& name)
{
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        return mapping->MapFontName(name);
    return name;
}

void StoreFontName(const std::string& name, quire_font_info& font)
{
    const std::size_t length = std::min(name.size(), kFormattingLongestFontName);
    std::memset(font.name, 0, sizeof font.name);
    font.name[0] = static_cast<std::uint8_t>(length);
    std::memcpy(font.name + 1, name.data(), length);
    font.font_flags &= static_cast<std::uint16_t>(~(kQuireFontNameIsC | kQuireFontAnswersAlt));
    font.font_flags |= kFontNameGiven;
}

std::int32_t SheetNumber(std::int32_t id)
{
    return std::abs(id);
}

// The paragraph runs of a text: where each starts, the terminator last (it
// starts past the text end). A run's paragraph style is read only when asked,
// so that a search that stops early reads few records: searches run once per
// scene on a long script.
class ParagraphRuns
{
public:
    // The runs are read in place, locked while the reader lives: a search
    // of the next paragraph costs the runs it passes, not a copy of all.
    explicit ParagraphRuns(quire_document_ref ref)
    {
        StLockedDocument d(ref);
        mTable = d->par_table;
        mRecords = quire_get_memory_count(d->par_table);
        mRunsRef = d->par_runs;
        const std::int32_t count = quire_get_memory_count(d->par_runs);
        const auto* runs = static_cast<const quire_run*>(quire_lock_memory(d->par_runs));
        mRuns = std::span<const quire_run>(runs, static_cast<std::size_t>(count));
    }
    ~ParagraphRuns() { quire_unlock_memory(mRunsRef); }
    ParagraphRuns(const ParagraphRuns&) = delete;
    ParagraphRuns& operator=(const ParagraphRuns&) = delete;

    std::size_t size() const { return mRuns.size(); }

    std::int32_t Start(std::size_t i) const { return mRuns[i].offset; }
    std::int32_t Sheet(std::size_t i) const
    {
        if (mRuns[i].index >= mRecords)
            return 0;
        par_info par{};
        quire_get_record(mTable, mRuns[i].index, &par);
        return SheetNumber(par.style_sheet_id);
    }
    // The run that holds the offset; never the terminator.
    std::size_t RunAt(std::int32_t offset) const
    {
        if (mRuns.size() < 3)
            return 0;
        // The last of runs 1 .. size - 2 that starts at or before the offset.
        const auto first = mRuns.begin() + 1;
        const auto last = mRuns.end() - 1;
        const auto after =
            std::upper_bound(first, last, offset, [](std::int32_t value, const quire_run& run) {
                return value < run.offset;
            });
        return after == first ? 0 : static_cast<std::size_t>(after - mRuns.begin()) - 1;
    }

private:
    std::span<const quire_run> mRuns;
    quire_memory_ref mRunsRef = nullptr;
    quire_memory_ref mTable = nullptr;
    std::int32_t mRecords = 0;
};

std::int32_t ParagraphStart(quire_document_ref document, std::int32_t offset)
{
    std::int32_t start = 0;
    quire_find_paragraph_bounds(document, offset, &start, nullptr);
    return start;
}

// Keeps the graphics' scale for the scope and restores it after.
class StGraphicsScale
{
public:
    StGraphicsScale(OVGraphics& graphics, int scale)
        : mGraphics(graphics), mSaved(graphics.GetScale())
    {
        mGraphics.SetScale(scale);
    }
    ~StGraphicsScale() { mGraphics.SetScale(mSaved); }
    StGraphicsScale(const StGraphicsScale&) = delete;
    StGraphicsScale& operator=(const StGraphicsScale&) = delete;

private:
    OVGraphics& mGraphics;
    int mSaved;
};

// The engine replaces a record's whole class word, which holds other flags
// beside the new-page one: each paragraph of the range keeps its own.
void SetNewPageFlag(OVQuireText& text, const OVGenericRange<int>& range, bool newPage)
{
    quire_document_ref document = text.GetQuireRef();
    const std::int32_t length = text.GetTextLength();
    std::int32_t at = std::clamp(range.mStart, 0, length);
    const std::int32_t end = std::clamp(range.mEnd, at, length);
    for (;;) {
        std::int32_t paragraph[2] = {at, at};
        quire_find_paragraph_bounds(document, at, &paragraph[0], &paragraph[1]);
        par_info par{};
        par_info uniform{};
        quire_get_par_info(document, paragraph, false, &par, &uniform);
        const std::int16_t word = newPage
                                      ? static_cast<std::int16_t>(par.class_info | kNewPageBit)
                                      : static_cast<std::int16_t>(par.class_info & ~kNewPageBit);
        if (word != par.class_info) {
            par_info change{};
            par_info mask{};
            change.class_info = word;
            mask.class_info = -1;
            quire_set_par_info(document, paragraph, &change, &mask,
                               text.GetDrawMode(OVQuireText::kDrawBits));
        }
        if (paragraph[1] <= at || paragraph[1] >= end)
            break;
        at = paragraph[1];
    }
}

// The sheet numbers of GetStyleSheetID without the walk over the range that
// decides whether the paragraph sheet holds throughout: the character sheet
// of the range's start (at the caret, of what is typed next) and the
// paragraph sheet there.
struct SheetNumbers
{
    std::int32_t mStyle = -1;
    std::int32_t mParagraph = 0;
};

SheetNumbers SheetNumbersAt(const OVQuireText& text, const OVGenericRange<int>& r)
{
    SheetNumbers numbers;
    const bool insertionPoint = r.mStart == r.mEnd && r == text.GetSelection();
    StLockedDocument d(text.GetQuireRef());
    const std::int32_t at = std::clamp(r.mStart, 0, d->text_size);
    std::uint16_t styleIndex = kQuireNoRecord;
    std::uint16_t parIndex = kQuireNoRecord;
    quire_get_indexes_at(d.Get(), at, &styleIndex, &parIndex, false);
    // What is typed next takes the pending insertion style.
    if (insertionPoint)
        styleIndex = d->insertion_style != kQuireNoRecord ? d->insertion_style
                                                          : quire_insertion_style_index(d.Get());
    if (styleIndex < quire_get_memory_count(d->style_table)) {
        quire_style_info record{};
        quire_get_record(d->style_table, styleIndex, &record);
        numbers.mStyle = SheetNumber(record.style_sheet_id);
    }
    if (parIndex < quire_get_memory_count(d->par_table)) {
        par_info record{};
        quire_get_record(d->par_table, parIndex, &record);
        numbers.mParagraph = SheetNumber(record.style_sheet_id);
    }
    return numbers;
}

// A line of the range: the height of its style sheet's character style, or
// of its font when it has none.
std::int32_t LineHeightFor(OVQuireText& text, const OVRangeSpec& range)
{
    // Only the character sheet is asked: the paragraph's whole description
    // costs three walks over it, once per paragraph of every save.
    const std::int32_t style = SheetNumbersAt(text, text.GetRange(range)).mStyle;
    quire_style_info sheet{};
    const auto number = static_cast<std::int16_t>(SheetNumber(style));
    if (number != 0 && quire_get_style_sheet(text.GetQuireRef(), number, &sheet))
        return sheet.ascent + sheet.descent;
    OVGraphics graphics = text.GetGraphics();
    return graphics.GetFontMetrics(text.GetFontDesc(range)).GetHeight();
}

// The space above a paragraph whose space before counts lines: a stored
// count no page holds is cut to the farthest the engine adds up.
std::int32_t LinesAbove(std::int64_t lineHeight, std::int32_t lines)
{
    const std::int64_t farthest = OVParagraphSpec::kLargestStoredDistance;
    return static_cast<std::int32_t>(std::clamp(lineHeight * lines, -farthest, farthest));
}

} // namespace

// ---- Character formatting ----

OVFontDesc OVQuireText::GetFontDesc(const OVRangeSpec& range) const
{
    return ReadFontDesc(*this, range);
}

namespace {

// Whether one style run holds every character of a range that has some.
bool OneStyleRunHolds(const OVQuireText& text, const OVGenericRange<int>& r)
{
    StLockedDocument d(text.GetQuireRef());
    std::int32_t position = 0;
    const quire_run* run = quire_find_style_run(d.Get(), r.mStart, &position);
    // The run after the last one is the terminator, at the text's end.
    const bool one = run[1].offset >= std::min(r.mEnd, d->text_size);
    quire_unlock_memory(d->style_runs);
    return one;
}

} // namespace

bool OVQuireText::ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, std::int32_t undo)
{
    // Resolved once: every attribute goes to the same characters.
    const OVRangeSpec target(GetRange(range));
    if (undo)
        OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    const std::int16_t drawMode = GetDrawMode(kDrawBits);
    bool applied = false;
    if (desc.IsFontValid()) {
        mExamine.SetFontName(MapFontName(desc.GetFont()), drawMode, target);
        applied = true;
    }
    // Characters of one style run take the other attributes in one pass over
    // the run: the record it ends with is the one the passes one by one end
    // with, and the records between them would be removed. Over several runs
    // the passes one by one add the new records in another order, which a
    // saved file shows, so they stay. The insertion point takes them one by
    // one too: the insertion style is adjusted after each, and an attribute
    // set after the first adjustment stays as set.
    const OVGenericRange<int> r = GetRange(target);
    if (r.mStart < r.mEnd && r.mStart < GetTextLength() && OneStyleRunHolds(*this, r)) {
        applied = mExamine.SetAttributes(desc, drawMode, target) || applied;
    } else {
        applied = ApplyEachAttribute(desc, drawMode, target) || applied;
    }
    if (applied) {
        PostNotification(kFontChangedNotification);
        PostNotification(kCheckMaxScrollNotification);
        if (undo)
            PostNotification(kTextChangedNotification);
    }
    return applied;
}

bool OVQuireText::ApplyEachAttribute(const OVFontDesc& desc, std::int16_t drawMode,
                                     const OVRangeSpec& target)
{
    bool applied = false;
    if (desc.IsSizeValid()) {
        mExamine.SetSize(std::abs(desc.GetSize()), drawMode, target);
        applied = true;
    }
    if (desc.GetValidStyles() != 0) {
        mExamine.SetStyles(desc.GetStyle(), desc.GetValidStyles(), drawMode, target);
        applied = true;
    }
    if (desc.IsTextColorValid()) {
        mExamine.SetTextColor(desc.GetTextColor(), drawMode, target);
        applied = true;
    }
    if (desc.IsBackgroundColorValid()) {
        mExamine.SetBackColor(desc.GetBackColor(), drawMode, target);
        applied = true;
    }
    if (desc.IsCustomStyleValid()) {
        mExamine.SetCustomStyle(desc.GetCustomStyle(), true, drawMode, target);
        applied = true;
    }
    if (desc.IsAdornmentStyleValid()) {
        mExamine.SetAdornmentStyle(desc.GetAdornmentStyle(), true, drawMode, target);
        applied = true;
    }
    return applied;
}

void OVQuireText::SetFontDesc(const OVFontDesc& desc, const OVRangeSpec& range, bool undo, bool)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const bool isSelection = GetRange(range) == GetSelection();
    if (ApplyFontDesc(desc, range, undo ? 1 : 0))
        PostTextEvent(isSelection ? kEventTextAndSelection : kEventTextChanged, 0);
}

// ---- Paragraph formatting ----

OVParagraphDesc OVQuireText::GetParagraphSpec(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = GetQuireRef();
    OVParagraphDesc desc;

    // One read of the paragraph records answers the sheet's consistency,
    // the indents and the rest: three reads of the same records before, each
    // resolving the range's paragraphs again, once per paragraph of a save.
    par_info par{};
    par_info mask{};
    quire_get_par_info(document, pair, false, &par, &mask);

    const SheetNumbers numbers = SheetNumbersAt(*this, r);
    const OVStyleSheetID id(numbers.mStyle, numbers.mParagraph, mask.style_sheet_id != 0);
    desc.SetStyleSheetID(id);
    desc.SetStyleSheetIDValid(id.IsConsistent());

    const pg_indents& indents = par.indents;
    const pg_indents& uniform = mask.indents;
    desc.SetFirstIndent(indents.first_indent);
    desc.SetFirstIndentValid(uniform.first_indent != 0);
    desc.SetLeftIndent(indents.left_indent);
    desc.SetLeftIndentValid(uniform.left_indent != 0);
    desc.SetRightIndent(PageAreaWidth(document) - indents.right_indent);
    desc.SetRightIndentValid(uniform.right_indent != 0);

    desc.SetSpaceBefore(par.top_extra);
    desc.SetSpaceBeforeValid(mask.top_extra != 0);
    desc.SetSpacing(par.spacing);
    desc.SetSpacingValid(mask.spacing != 0);
    desc.SetLeading(par.leading_extra);
    desc.SetLeadingValid(mask.leading_extra != 0);
    desc.SetNewPage((par.class_info & kNewPageBit) != 0);
    desc.SetPageBreakValid(mask.class_info != 0);
    desc.SetAlignment(par.justification);
    desc.SetAlignmentValid(mask.justification != 0);
    return desc;
}

OVParagraphDesc OVQuireText::GetParagraphDesc(const OVRangeSpec& range) const
{
    return GetParagraphSpec(range);
}

void OVQuireText::SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const OVGenericRange<int> r = GetRange(range);
    mEditJournal.RecordFormatted(r.mStart, r.mEnd);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = GetQuireRef();
    const OVRangeSpec target(r);
    // A plain specification changes every field; a description only its
    // valid ones.
    const auto* given = dynamic_cast<const OVParagraphDesc*>(&spec);
    const OVParagraphDesc wanted = given ? *given : OVParagraphDesc(spec);
    // Reading the paragraphs' format is most of the work here: a description
    // without a valid field, as a reader passes for every paragraph formatted
    // as its style, compares nothing.
    const bool anyValid =
        wanted.IsStyleSheetIDValid() || wanted.IsFirstIndentValid() || wanted.IsLeftIndentValid() ||
        wanted.IsRightIndentValid() || wanted.IsSpaceBeforeValid() || wanted.IsSpacingValid() ||
        wanted.IsLeadingValid() || wanted.IsPageBreakValid() || wanted.IsAlignmentValid();
    const OVParagraphDesc current = anyValid ? GetParagraphSpec(target) : OVParagraphDesc();
    const auto changes = [&current](bool valid, bool same) { return valid && !same; };

    if (changes(wanted.IsStyleSheetIDValid(), wanted.IsSameStyleSheetID(current)))
        ApplyStyleSheet(wanted.GetStyleSheetID(), target);

    if (changes(wanted.IsFirstIndentValid(), wanted.IsSameFirstIndent(current)) ||
        changes(wanted.IsLeftIndentValid(), wanted.IsSameLeftIndent(current)) ||
        changes(wanted.IsRightIndentValid(), wanted.IsSameRightIndent(current))) {
        OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
        pg_indents indents{};
        pg_indents mask{};
        if (wanted.IsFirstIndentValid()) {
            indents.first_indent = wanted.GetFirstIndent();
            mask.first_indent = -1;
        }
        if (wanted.IsLeftIndentValid()) {
            indents.left_indent = wanted.GetLeftIndent();
            mask.left_indent = -1;
        }
        if (wanted.IsRightIndentValid()) {
            indents.right_indent = PageAreaWidth(document) - wanted.GetRightIndent();
            mask.right_indent = -1;
        }
        quire_set_indents(document, pair, &indents, &mask, GetDrawMode(kDrawBits));
    }

    const bool newPage = changes(wanted.IsPageBreakValid(), wanted.IsSamePageBreak(current));
    if (changes(wanted.IsSpaceBeforeValid(), wanted.IsSameSpaceBefore(current)) ||
        changes(wanted.IsSpacingValid(), wanted.IsSameSpacing(current)) ||
        changes(wanted.IsLeadingValid(), wanted.IsSameLeading(current)) ||
        changes(wanted.IsAlignmentValid(), wanted.IsSameAlignment(current)) || newPage) {
        OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
        par_info par{};
        par_info mask{};
        const bool fields = wanted.IsSpaceBeforeValid() || wanted.IsSpacingValid() ||
                            wanted.IsLeadingValid() || wanted.IsAlignmentValid();
        if (wanted.IsSpaceBeforeValid()) {
            par.top_extra = wanted.GetSpaceBefore();
            mask.top_extra = -1;
        }
        if (wanted.IsSpacingValid()) {
            par.spacing = wanted.GetSpacing();
            mask.spacing = -1;
        }
        if (wanted.IsLeadingValid()) {
            par.leading_extra = wanted.GetLeading();
            mask.leading_extra = -1;
        }
        if (wanted.IsAlignmentValid()) {
            par.justification = static_cast<std::int16_t>(wanted.GetAlignment());
            mask.justification = -1;
        }
        if (fields)
            quire_set_par_info(document, pair, &par, &mask, GetDrawMode(kDrawBits));
        if (wanted.IsPageBreakValid())
            SetNewPageFlag(*this, r, wanted.GetNewPage());
    }

    PostTextEvent(kEventTextAndSelection, 0);
    PostNotification(kCheckMaxScrollNotification);
}

std::int32_t OVQuireText::GetSpaceBeforeLines(const OVRangeSpec& range)
{
    // The space before as GetParagraphSpec reads it, without the rest of it.
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    par_info par{};
    par_info mask{};
    quire_get_par_info(GetQuireRef(), pair, false, &par, &mask);
    return SpaceBeforeInLines(*this, range, par.top_extra);
}

std::int32_t SpaceBeforeInLines(OVQuireText& text, const OVRangeSpec& range,
                                std::int32_t spaceBefore)
{
    const std::int32_t height = LineHeightFor(text, range);
    // A style without metrics has no lines to count.
    if (height <= 0)
        return 0;
    return spaceBefore / height;
}

void OVQuireText::SetSpaceBeforeLines(std::int32_t lines, const OVRangeSpec& range)
{
    const OVRangeSpec target(GetRange(range));
    SetParagraphSpec(OVParagraphDesc::MakeSpaceBefore(lines * LineHeightFor(*this, target)),
                     target);
}

std::vector<OVTabstop> OVQuireText::GetTabstops(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = GetQuireRef();
    quire_memory_globals* memory = quire_get_globals(document)->memory_globals;
    quire_memory_ref tabs = quire_new_memory(memory, sizeof(tab_stop), 0, 0, true);
    quire_memory_ref consistency = quire_new_memory(memory, sizeof(std::int32_t), 0, 0, true);
    quire_get_tabs(document, pair, tabs, consistency, nullptr);
    std::vector<OVTabstop> result;
    const std::int32_t count = quire_get_memory_count(tabs);
    if (count > 0) {
        const auto* stops = static_cast<const tab_stop*>(quire_lock_memory(tabs));
        const auto* same = static_cast<const std::int32_t*>(quire_lock_memory(consistency));
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t kind = stops[i].tab_type & kTabKindBits;
            if (kind == 0)
                continue;
            const std::int32_t type = kind >= 2 && kind <= 4 ? kind : 1;
            result.emplace_back(stops[i].position, type, same[i] != 0 ? 1 : 0);
        }
        quire_unlock_memory(consistency);
        quire_unlock_memory(tabs);
    }
    quire_dispose_memory(consistency);
    quire_dispose_memory(tabs);
    return result;
}

bool OVQuireText::MayHaveTabstops() const
{
    // The formats are shared by the paragraphs that look alike: a script
    // has a few dozen however long it is, and the bound keeps a text whose
    // every paragraph differs from being looked through at every call.
    constexpr std::int32_t kMostLookedAt = 256;
    StLockedDocument d(GetQuireRef());
    const std::int32_t count = quire_get_memory_count(d->par_table);
    if (count == 0)
        return false;
    if (count > kMostLookedAt)
        return true;
    const auto* pars = static_cast<const par_info*>(quire_lock_memory(d->par_table));
    const bool any =
        std::any_of(pars, pars + count, [](const par_info& par) { return par.num_tabs > 0; });
    quire_unlock_memory(d->par_table);
    return any;
}

void OVQuireText::SetTabstop(const OVTabstop& tab, const OVRangeSpec& range)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    const tab_stop stop{tab.GetType(), 0, tab.GetPosition(), 0};
    quire_set_tab(GetQuireRef(), pair, &stop, GetDrawMode(kDrawBits));
    PostTextEvent(r == GetSelection() ? kEventTextAndSelection : kEventTextChanged, 0);
}

double OVQuireText::GetRulerSpacing(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    par_info par{};
    par_info mask{};
    quire_get_par_info(GetQuireRef(), pair, false, &par, &mask);
    return par.def_tab_space / kPointsPerInch;
}

// ---- Style sheets ----

OVStyleSheetID OVQuireText::GetStyleSheetID(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = GetRange(range);
    const SheetNumbers numbers = SheetNumbersAt(*this, r);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    std::int16_t throughout = 0;
    const bool consistent = quire_get_selection_par_sheet(GetQuireRef(), pair, &throughout);
    return OVStyleSheetID(numbers.mStyle, numbers.mParagraph, consistent);
}

std::int32_t OVQuireText::GetParagraphSheetAt(const OVRangeSpec& range) const
{
    const OVGenericRange<int> r = GetRange(range);
    StLockedDocument d(GetQuireRef());
    const std::int32_t at = std::clamp(r.mStart, 0, d->text_size);
    const std::uint16_t parIndex = quire_find_par_run(d.Get(), at, nullptr)->index;
    quire_unlock_memory(d->par_runs);
    if (parIndex >= quire_get_memory_count(d->par_table))
        return 0;
    par_info record{};
    quire_get_record(d->par_table, parIndex, &record);
    return SheetNumber(record.style_sheet_id);
}

void OVQuireText::ApplyStyleSheet(const OVStyleSheetID& id, const OVRangeSpec& range)
{
    PrepareDisplay();
    const OVGenericRange<int> r = GetRange(range);
    mEditJournal.RecordFormatted(r.mStart, r.mEnd);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = GetQuireRef();
    // The paragraph's sheet goes first: the caret's style that the character
    // sheet sets at an empty range passes the style hook, which in a script
    // takes the sheet of the paragraph's element, so the paragraph must
    // already name its new one (else the first characters typed or read
    // there keep the element before).
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    quire_apply_par_sheet(document, pair,
                          static_cast<std::int16_t>(SheetNumber(id.GetParStyleID())),
                          GetDrawMode(kDrawBits));
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    quire_apply_style_sheet(document, pair, static_cast<std::int16_t>(SheetNumber(id.GetStyleID())),
                            GetDrawMode(kDrawBits));
}

void OVQuireText::DefineStyleSheet(const OVFontSpec& font, OVParagraphSpec& paragraph,
                                   bool redefine)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    quire_document_ref document = GetQuireRef();
    OVGraphics graphics = GetGraphics();
    StGraphicsScale actualSize(graphics, kQuireActualSizeScale);
    const OVFontMetrics metrics = graphics.GetFontMetrics(font);

    const quire_globals* globals = quire_get_globals(document);
    quire_font_info fontRecord = globals->default_font;
    StoreFontName(MapFontName(font.GetFont()), fontRecord);

    quire_style_info style = globals->default_style;
    style.point_size = font.GetSize() * 65536;
    Examine::StoreStyleBits(font.GetStyle() & OVFontDesc::kAllStyles, style);
    style.styles[kQuireRelativeSize] = 0;
    style.styles[kQuireOverlaySheet] = 0;
    const quire_color_words colour = ToQuireColor(font.GetTextColor());
    std::copy(colour.begin(), colour.end(), style.fg_color);

    par_info par = globals->default_par;
    par.justification = static_cast<std::int16_t>(paragraph.GetAlignment());
    par.spacing = paragraph.GetSpacing();
    par.indents.first_indent = paragraph.GetFirstIndent();
    par.indents.left_indent = paragraph.GetLeftIndent();
    par.indents.right_indent = PageAreaWidth(document) - paragraph.GetRightIndent();
    par.leading_extra = paragraph.GetLeading();
    par.class_info = paragraph.GetNewPage()
                         ? static_cast<std::int16_t>(par.class_info | kNewPageBit)
                         : static_cast<std::int16_t>(par.class_info & ~kNewPageBit);
    // Here the space before counts lines.
    par.top_extra = LinesAbove(metrics.GetHeight(), paragraph.GetSpaceBefore());

    const OVStyleSheetID id = paragraph.GetStyleSheetID();
    if (id.IsNull()) {
        const std::int16_t parSheet = quire_new_par_sheet(document, &par);
        const std::int16_t styleSheet = quire_new_style_sheet(document, &style, &fontRecord);
        paragraph.SetStyleSheetID(OVStyleSheetID(styleSheet, parSheet, true));
    } else {
        // Each sheet is found by its own number: the character style by the
        // style number, the paragraph style by the paragraph-style number.
        const auto styleNumber = static_cast<std::int16_t>(SheetNumber(id.GetStyleID()));
        const auto parNumber = static_cast<std::int16_t>(SheetNumber(id.GetParStyleID()));
        if (redefine) {
            quire_change_style_sheet(document, styleNumber, &style, &fontRecord,
                                     GetDrawMode(kDrawBits));
            quire_style_info sheet{};
            if (quire_get_style_sheet(document, styleNumber, &sheet))
                par.top_extra = LinesAbove(std::int64_t{sheet.ascent} + sheet.descent,
                                           paragraph.GetSpaceBefore());
        }
        quire_change_par_sheet(document, parNumber, &par, GetDrawMode(kDrawBits));
    }

    PostNotification(kParagraphStyleChangedNotification);
    PostNotification(kCheckMaxScrollNotification);
}

void OVQuireText::ApplyStyleSheetToParagraph(const OVStyleSheetID& id,
                                             const OVTextPosition& position, bool keepLineBreaks)
{
    // The engine's paragraph bounds take in the paragraph mark, except for
    // the last paragraph, which has none: the range never passes the text
    // end.
    const OVGenericRange<int> paragraph = GetParagraphRange(GetOffset(position));
    if (!keepLineBreaks)
        ConvertLineBreaks(paragraph.mStart);
    const std::int32_t length = paragraph.mEnd - paragraph.mStart;
    const OVRangeSpec target(paragraph);
    const bool empty = length == 0 || (length == 1 && GetCharAt(paragraph.mStart) == '\r');
    if (empty)
        ClearFormatting(target);
    ApplyStyleSheet(id, target);
    const OVGenericRange<int> selection = GetSelection();
    if (selection.mStart == selection.mEnd) {
        // A caret in the paragraph's text kept the style it took up there,
        // the paragraph's old one: a key typed next, a Return's mark above
        // all, came in the old element's format. It types in the new one,
        // as a caret put there afresh does. (An empty paragraph's caret got
        // the sheet itself.)
        if (!empty && GetParagraphRange(selection.mStart).mStart == paragraph.mStart) {
            StLockedDocument d(GetQuireRef());
            quire_reset_insertion_style(d.Get());
        }
        ReselectInsertionPoint();
    }
    OVNotificationCenter::Instance()->Post(kFontChangedNotification, nullptr);
}

namespace {

// The characters of the range out of their style sheets.
void ClearCharacterSheets(quire_document_ref document, const std::int32_t (&pair)[2],
                          std::int16_t drawMode)
{
    quire_style_info style{};
    quire_style_info styleMask{};
    styleMask.style_sheet_id = -1;
    quire_set_style_info(document, pair, &style, &styleMask, drawMode);
}

} // namespace

void OVQuireText::ClearFormatting(const OVRangeSpec& range)
{
    PrepareDisplay();
    const OVGenericRange<int> r = GetRange(range);
    mEditJournal.RecordFormatted(r.mStart, r.mEnd);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_document_ref document = GetQuireRef();
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    ClearCharacterSheets(document, pair, GetDrawMode(kDrawBits));
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    par_info par{};
    par_info parMask{};
    parMask.style_sheet_id = -1;
    quire_set_par_info(document, pair, &par, &parMask, GetDrawMode(kDrawBits));
}

void OVQuireText::ClearFormattingBeforeSheet(const OVRangeSpec& range, const OVStyleSheetID& sheet)
{
    const OVGenericRange<int> r = GetRange(range);
    mEditJournal.RecordFormatted(r.mStart, r.mEnd);
    quire_document_ref document = GetQuireRef();
    // The empty last paragraph of a text (the range list of an empty range
    // at the end holds only that range) gets a run at the text end from a
    // paragraph change: the sheet's format, which sets every field, goes
    // into that run or the one before just as it would after the cleared
    // format, and the cleared record, used by nothing then, goes. A reader
    // starts every paragraph so: one paragraph change fewer per paragraph.
    // A text that draws keeps the change, which hides the caret.
    const bool atTheEnd = r.mStart == r.mEnd && r.mEnd > 0 && r.mEnd == GetTextLength() &&
                          GetDrawMode(kDrawBits) == kDrawNone;
    const std::int32_t paragraphStart =
        atTheEnd ? quire_find_paragraph_start(document, r.mEnd) : -1;
    par_info parSheet{};
    const bool sheetSetsParagraph =
        paragraphStart == r.mEnd &&
        quire_get_par_sheet(document, static_cast<std::int16_t>(SheetNumber(sheet.GetParStyleID())),
                            &parSheet);
    if (!sheetSetsParagraph) {
        ClearFormatting(range);
        return;
    }
    PrepareDisplay();
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
    ClearCharacterSheets(document, pair, GetDrawMode(kDrawBits));
    OVUndoable::TrackEdit(this, kUndoFormat, nullptr, nullptr);
}

void OVQuireText::ConvertLineBreaks(std::int32_t offset)
{
    const OVGenericRange<int> selection = GetSelection();
    const std::int32_t reference =
        offset == -1 || offset == selection.mStart ? selection.mEnd : offset;
    const OVGenericRange<int> paragraph = GetParagraphRange(reference);
    const auto softReturn =
        static_cast<char>(quire_get_globals(GetQuireRef())->control_codes[kQuireSoftBreakCode]);
    const std::string text = GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), false, false);
    std::vector<std::int32_t> breaks;
    const std::int32_t split = std::clamp(reference, paragraph.mStart, paragraph.mEnd);
    for (std::int32_t at = split - 1; at >= paragraph.mStart; --at) {
        if (text[static_cast<std::size_t>(at - paragraph.mStart)] == softReturn) {
            breaks.push_back(at);
            break;
        }
    }
    for (std::int32_t at = split; at < paragraph.mEnd; ++at)
        if (text[static_cast<std::size_t>(at - paragraph.mStart)] == softReturn)
            breaks.push_back(at);
    for (const std::int32_t at : breaks)
        ReplaceText("\r", OVRangeSpec(at, at + 1), false, false);
    SetSelectionRange(OVRangeSpec(selection), false);
}

std::int32_t OVQuireText::FindNextParagraphOfStyle(const OVStyleSheetID& id, bool checkCurrent,
                                                   const OVStyleSheetID& otherID, bool* passedOther,
                                                   const OVTextPosition& position,
                                                   std::int32_t limit) const
{
    if (passedOther)
        *passedOther = false;
    const auto passOther = [passedOther] {
        if (passedOther)
            *passedOther = true;
    };
    quire_document_ref document = GetQuireRef();
    const std::int32_t length = GetTextLength();
    const std::int32_t offset = std::clamp(GetOffset(position), 0, length);
    const std::int32_t wanted = SheetNumber(id.GetParStyleID());
    const std::int32_t other = SheetNumber(otherID.GetParStyleID());
    const ParagraphRuns runs(document);
    std::size_t k = runs.RunAt(offset);
    const std::size_t first = k;
    if (checkCurrent) {
        const std::int32_t start = ParagraphStart(document, offset);
        const std::int32_t next = k + 1 < runs.size() ? runs.Start(k + 1) : length;
        const bool counts = start != next && start != length;
        const std::int32_t sheet = runs.Sheet(k);
        if (sheet == wanted && counts)
            return start;
        if (sheet == other && counts)
            passOther();
        ++k;
    }
    const std::int32_t last = std::min(length, limit);
    for (; k < runs.size(); ++k) {
        if (runs.Start(k) > last) {
            CountRunSteps(k - first);
            return -1;
        }
        const std::int32_t sheet = runs.Sheet(k);
        if (sheet == wanted)
            break;
        if (sheet == other)
            passOther();
    }
    CountRunSteps(k - first);
    if (k >= runs.size())
        return -1;
    // A run that began in an earlier paragraph answers the paragraph that
    // holds the position.
    return std::max(runs.Start(k), ParagraphStart(document, offset));
}

std::int32_t OVQuireText::FindPreviousParagraphOfStyle(const OVStyleSheetID& id,
                                                       const OVTextPosition& position) const
{
    quire_document_ref document = GetQuireRef();
    const std::int32_t offset = std::clamp(GetOffset(position), 0, GetTextLength());
    const std::int32_t wanted = SheetNumber(id.GetParStyleID());
    const ParagraphRuns runs(document);
    const std::size_t k = runs.RunAt(offset);
    const std::int32_t start = ParagraphStart(document, offset);
    if (runs.Sheet(k) == wanted && start != runs.Start(k))
        return start - 1;
    for (std::size_t j = k; j-- > 0;)
        if (runs.Sheet(j) == wanted) {
            CountRunSteps(k - j);
            return runs.Start(j + 1) - 1;
        }
    CountRunSteps(k);
    return -1;
}

std::int32_t OVQuireText::FindStyleSheet(const OVStyleSheetID& id, std::string& text,
                                         const OVTextPosition& position) const
{
    const std::int32_t length = GetTextLength();
    const std::int32_t offset = std::clamp(GetOffset(position), 0, length);
    // The formatting runs of [offset, length): a run ends where either the
    // character style or the paragraph format changes.
    std::int32_t found = -1;
    {
        StLockedDocument d(GetQuireRef());
        quire_style_walker walker{};
        quire_prepare_style_walk(d.Get(), offset, &walker, true);
        while (walker.offset < length) {
            const OVStyleSheetID run(SheetNumber(walker.style->style_sheet_id),
                                     SheetNumber(walker.par->style_sheet_id), true);
            if (run == id) {
                found = walker.offset;
                break;
            }
            const std::int32_t next =
                std::min(walker.next_style_run->offset, walker.next_par_run->offset);
            if (next <= walker.offset)
                break;
            quire_walk_to(&walker, next);
        }
        quire_prepare_style_walk(d.Get(), offset, nullptr, true);
    }
    if (found < 0)
        return -1;
    OVGenericRange<int> paragraph = GetParagraphRange(found);
    if (paragraph.mEnd > paragraph.mStart && GetCharAt(paragraph.mEnd - 1) == '\r')
        --paragraph.mEnd;
    text = GetText(OVRangeSpec(paragraph), false, false);
    return paragraph.mStart;
}

// ---- Display settings ----

std::int32_t OVQuireText::GetScale() const
{
    quire_scaling scaling{};
    quire_get_scaling(GetQuireRef(), &scaling);
    const auto denominator = static_cast<std::int16_t>(scaling.factor & 0xFFFF);
    if (scaling.factor == 0 || denominator == 0)
        return kActualSizeScale;
    return QuireScaleToThousandths(scaling.factor);
}

void OVQuireText::SetScale(std::int32_t scale)
{
    OVDrawPrepper prepper(GetDisplay(), !IsLocked());
    // Beyond the ratio's halves the scale would wrap or divide by nothing.
    const std::int32_t kept = std::clamp(scale, 1, kLargestScale);
    const quire_scaling scaling{0, 0,
                                static_cast<std::int32_t>((static_cast<std::uint32_t>(kept) << 16) |
                                                          kQuireActualSizeScale)};
    quire_set_scaling(GetQuireRef(), &scaling, kDrawNone);
    PostNotification(kAppearanceChangedNotification);
    PostTextEvent(kEventAppearance, 0);
}

bool OVQuireText::GetShowInvisibles() const
{
    return (quire_get_attributes(GetQuireRef()) & kFormattingShowInvisiblesAttribute) != 0;
}

void OVQuireText::SetShowInvisibles(bool show)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes = show ? attributes | kFormattingShowInvisiblesAttribute
                      : attributes & ~kFormattingShowInvisiblesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
    PostTextEvent(kEventAppearance, 0);
}

bool OVQuireText::IsShowingInvisibles() const
{
    return GetShowInvisibles();
}

bool OVQuireText::GetUsesSmartQuotes() const
{
    return (quire_get_attributes(GetQuireRef()) & kFormattingSmartQuotesAttribute) != 0;
}

void OVQuireText::SetUsesSmartQuotes(bool uses)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes = uses ? attributes | kFormattingSmartQuotesAttribute
                      : attributes & ~kFormattingSmartQuotesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
}

bool OVQuireText::UsesSmartQuotes() const
{
    return GetUsesSmartQuotes();
}

bool OVQuireText::HidesCaret() const
{
    return (quire_get_attributes(GetQuireRef()) & kNoCaretAttribute) != 0;
}

void OVQuireText::SetHidesCaret(bool hide)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes = hide ? attributes | kNoCaretAttribute : attributes & ~kNoCaretAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
}

void OVQuireText::SetBackgroundColor(const OVColor& color)
{
    const quire_color_words words = ToQuireColor(color);
    quire_set_background_color(GetQuireRef(), words.data());
}

OVColor OVQuireText::GetBackgroundColor() const
{
    quire_color_words words{};
    quire_get_background_color(GetQuireRef(), words.data());
    return FromQuireColor(words);
}

void OVQuireText::SetTextColor(const OVColor& color)
{
    mData.mTextColor = color;
}

void OVQuireText::SetInvisiblesColor(const OVColor& color)
{
    mData.mInvisiblesColor = color;
}
