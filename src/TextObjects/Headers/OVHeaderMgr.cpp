#include "OVHeaderMgr.h"

#include "HeaderFields.h"
#include "OVColor.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVHeaderJobCopy.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintAreaInfo.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbeds.h"
#include "QuireLineBuilding.h"
#include "QuirePagination.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr std::int32_t kHeaderLeftIndent = 90;
constexpr std::int32_t kHeaderRightIndent = 522;

// What a field counts as when a header is measured.
const char* const kFieldStandIn = "XX";

std::int32_t LaidOutHeight(const OVQuireText& text)
{
    quire_document_ref document = text.GetQuireRef();
    quire_build_lines_at(document, text.GetTextLength(), true);
    StLockedDocument d(document);
    quire_update_doc_bounds(d.Get(), true);
    return d->page_bounds.bottom - d->page_bounds.top;
}

constexpr std::size_t kDefaultMeasuresKept = 16;

// A default text's height in a rectangle, measured once in the process.
struct DefaultMeasure
{
    OVHeaderMgr::DefaultText mText;
    OVGenericRect<int> mRect;
    std::int32_t mHeight;
};

std::vector<DefaultMeasure>& DefaultMeasures()
{
    static std::vector<DefaultMeasure> measures;
    return measures;
}

std::int64_t gMeasuringCopiesMade = 0;
std::int64_t gDefaultTextsMade = 0;
// How many serial numbers the records of a default header take, learnt from
// the first made in the process; -1 before.
std::int32_t gDefaultHeaderSerials = -1;

} // namespace

bool OVHeaderMgr::DefaultText::SameMaking(const DefaultText& other) const
{
    return mHeader == other.mHeader && mFontName == other.mFontName && mPaper == other.mPaper &&
           mFieldLabel == other.mFieldLabel;
}

std::int64_t OVHeaderMgr::GetMeasuringCopiesMade()
{
    return gMeasuringCopiesMade;
}

std::int64_t OVHeaderMgr::GetDefaultTextsMade()
{
    return gDefaultTextsMade;
}

// Making the texts edits each into place, laying it out at every step: most
// of the cost of a new document, which a document read from a file throws
// away. The serial numbers the header's page field would take now are set
// aside, so that made later it numbers as it would have.
OVHeaderMgr::OVHeaderMgr() : OVHeaderMgr(ForReading())
{
    quire_globals* globals = quire_get_globals(mHeader.GetQuireRef());
    Pending header;
    header.mMaking.mHeader = true;
    StartMaking(header.mMaking);
    header.mMaking.mFieldLabel = GetHeaderFieldLabel(kHeaderFieldPage);
    if (gDefaultHeaderSerials < 0) {
        const std::int32_t before = quire_last_embed_serial(globals);
        MakeHeaderText(header.mMaking);
        gDefaultHeaderSerials = quire_last_embed_serial(globals) - before;
    } else {
        header.mSerialsFrom = quire_last_embed_serial(globals);
        for (std::int32_t i = 0; i < gDefaultHeaderSerials; ++i)
            quire_new_embed_serial(globals);
        mHeaderPending = header;
    }
    Pending footer;
    footer.mMaking.mHeader = false;
    StartMaking(footer.mMaking);
    mFooterPending = footer;
}

void OVHeaderMgr::MakeHeader()
{
    if (!mHeaderPending)
        return;
    const Pending pending = *mHeaderPending;
    mHeaderPending.reset();
    quire_globals* globals = quire_get_globals(mHeader.GetQuireRef());
    const std::int32_t last = quire_last_embed_serial(globals);
    quire_set_last_embed_serial(globals, pending.mSerialsFrom);
    MakeHeaderText(pending.mMaking);
    // Serial numbers tell records apart within one text's stream; should the
    // making have taken more than it did before, the count still moves on.
    quire_set_last_embed_serial(globals, std::max(last, quire_last_embed_serial(globals)));
}

void OVHeaderMgr::MakeFooter()
{
    if (!mFooterPending)
        return;
    const Pending pending = *mFooterPending;
    mFooterPending.reset();
    MakeFooterText(pending.mMaking);
}

OVHeaderMgr::OVHeaderMgr(ForReading)
    : mHeader(nullptr, nullptr), mFooter(nullptr, nullptr), mDrawHeader(true), mDrawFooter(false),
      mDrawHeaderOnFirstPage(false), mDrawFooterOnFirstPage(true), mFirstPageNumber(0)
{}

OVHeaderMgr::~OVHeaderMgr() = default;

void OVHeaderMgr::Read(OVIStream& stream)
{
    // The texts read take the place of any not made yet.
    mHeaderPending.reset();
    mFooterPending.reset();
    stream.ReadObject(mHeader);
    stream.ReadObject(mFooter);
    stream.ReadBool(mDrawHeader);
    stream.ReadBool(mDrawFooter);
    stream.ReadBool(mDrawHeaderOnFirstPage);
    stream.ReadBool(mDrawFooterOnFirstPage);
    stream.ReadLong(mFirstPageNumber);
    mHeaderDefault.reset();
    mFooterDefault.reset();
    // The texts read may have the change counts of the old ones: a height
    // kept from before would lay the page text over a longer header.
    mHeaderMeasure.mHeight = -1;
    mFooterMeasure.mHeight = -1;
    mHeaderImage = {};
    mFooterImage = {};
}

void OVHeaderMgr::Write(OVOStream& stream)
{
    MakeHeader();
    MakeFooter();
    stream.WriteObject(mHeader);
    stream.WriteObject(mFooter);
    stream.WriteBool(mDrawHeader);
    stream.WriteBool(mDrawFooter);
    stream.WriteBool(mDrawHeaderOnFirstPage);
    stream.WriteBool(mDrawFooterOnFirstPage);
    stream.WriteLong(mFirstPageNumber);
}

// The paper and the application's font of now.
void OVHeaderMgr::StartMaking(DefaultText& made)
{
    made.mPaper = OVPrintAreaInfo().GetPaperRect();
    made.mFontName = OVFontSpec::GetDefaultFontName();
}

// The paper, the font at 12 points, plain black on white; the selection is
// where the content goes.
void OVHeaderMgr::InitText(OVQuireText& text, const DefaultText& made)
{
    text.SetWrapRect(made.mPaper);
    OVFontDesc font;
    font.SetFont(made.mFontName);
    font.SetSize(12);
    font.SetStyle(0);
    font.SetValidStyles(OVFontDesc::kAllStyles);
    font.SetTextColor(kColorBlack);
    font.SetBackColor(kColorWhite);
    text.SetFontDesc(font, kSelectionRangeSpec, true, true);
}

// Back at the start, the paragraph from 1.25 to 7.25 inches at the right.
void OVHeaderMgr::FinishText(OVQuireText& text)
{
    text.SetSelectionRange(OVRangeSpec(0, 0), false);
    OVParagraphDesc indents;
    indents.SetFirstIndent(0);
    indents.SetLeftIndent(kHeaderLeftIndent);
    indents.SetRightIndent(kHeaderRightIndent);
    text.SetParagraphSpec(indents, kSelectionRangeSpec);
    OVParagraphDesc alignment;
    alignment.SetAlignment(kAlignRight);
    text.SetParagraphSpec(alignment, kSelectionRangeSpec);
}

void OVHeaderMgr::InitHeader()
{
    mHeaderPending.reset();
    DefaultText made;
    made.mHeader = true;
    StartMaking(made);
    made.mFieldLabel = GetHeaderFieldLabel(kHeaderFieldPage);
    MakeHeaderText(made);
}

void OVHeaderMgr::InitFooter()
{
    mFooterPending.reset();
    DefaultText made;
    made.mHeader = false;
    StartMaking(made);
    MakeFooterText(made);
}

void OVHeaderMgr::MakeHeaderText(DefaultText made)
{
    ++gDefaultTextsMade;
    InitText(mHeader, made);
    OVEmbeddedHeaderObject field(made.mFieldLabel, kHeaderFieldPage);
    mHeader.InsertEmbeddedRef(field, kSelectionStartPosition, true);
    mHeader.ReplaceText(".", kSelectionRangeSpec, false, false);
    FinishText(mHeader);
    made.mChangeCount = quire_get_change_counter(mHeader.GetQuireRef());
    mHeaderDefault = made;
}

void OVHeaderMgr::MakeFooterText(DefaultText made)
{
    ++gDefaultTextsMade;
    InitText(mFooter, made);
    mFooter.ReplaceText(" ", kSelectionRangeSpec, false, false);
    FinishText(mFooter);
    made.mChangeCount = quire_get_change_counter(mFooter.GetQuireRef());
    mFooterDefault = made;
}

void OVHeaderMgr::SetBackgroundColor(const OVColor& color)
{
    MakeHeader();
    MakeFooter();
    mHeader.SetBackgroundColor(color);
    mFooter.SetBackgroundColor(color);
    mHeaderDefault.reset();
    mFooterDefault.reset();
    mHeaderImage = {};
    mFooterImage = {};
}

void OVHeaderMgr::SetTextColor(const OVColor& color)
{
    MakeHeader();
    MakeFooter();
    mHeader.SetTextColor(color);
    mFooter.SetTextColor(color);
    mHeaderDefault.reset();
    mFooterDefault.reset();
    mHeaderImage = {};
    mFooterImage = {};
}

std::unique_ptr<OVQuireText> OVHeaderMgr::CreateHeaderText(const OVGenericRect<int>& rect,
                                                           std::uint64_t job) const
{
    const_cast<OVHeaderMgr*>(this)->MakeHeader();
    return CreateCopy(mHeader, rect, job, mHeaderImage);
}

std::unique_ptr<OVQuireText> OVHeaderMgr::CreateFooterText(const OVGenericRect<int>& rect,
                                                           std::uint64_t job) const
{
    const_cast<OVHeaderMgr*>(this)->MakeFooter();
    return CreateCopy(mFooter, rect, job, mFooterImage);
}

OVHeaderJobCopy& OVHeaderMgr::GetJobCopy(bool footer) const
{
    std::unique_ptr<OVHeaderJobCopy>& copy = footer ? mFooterJobCopy : mHeaderJobCopy;
    if (!copy)
        copy = std::make_unique<OVHeaderJobCopy>();
    return *copy;
}

std::int32_t OVHeaderMgr::GetChangeCount(bool footer) const
{
    return quire_get_change_counter(footer ? GetFooter().GetQuireRef() : GetHeader().GetQuireRef());
}

// Keyed by the job and the text's change count: nothing edits the texts
// while a job prints, the count is a second guard.
std::unique_ptr<OVQuireText> OVHeaderMgr::CreateCopy(const OVQuireText& text,
                                                     const OVGenericRect<int>& rect,
                                                     std::uint64_t job, CopyImage& image) const
{
    std::unique_ptr<OVQuireText> copy;
    if (!job) {
        copy = std::make_unique<OVQuireText>(static_cast<const OVQuireWrapper&>(text));
    } else {
        const std::int32_t changeCount = quire_get_change_counter(text.GetQuireRef());
        if (!image.mBytes || image.mJob != job || image.mChangeCount != changeCount) {
            auto bytes = std::make_shared<OVMemObject>(1024, 1024);
            text.WriteCopyImage(*bytes);
            image = {job, changeCount, std::move(bytes)};
            ++mCopyImagesWritten;
        }
        copy = std::make_unique<OVQuireText>(nullptr, nullptr);
        copy->ReadCopyImage(*image.mBytes);
    }
    copy->SetWrapRect(rect);
    return copy;
}

bool OVHeaderMgr::KnownDefaultHeight(const DefaultText& making, const OVGenericRect<int>& rect,
                                     std::int32_t& height)
{
    for (const DefaultMeasure& measure : DefaultMeasures()) {
        if (measure.mRect == rect && measure.mText.SameMaking(making)) {
            height = measure.mHeight;
            return true;
        }
    }
    return false;
}

// A text not made yet and measured before as made stays unmade: the page
// reserve of every new document asks.
std::int32_t OVHeaderMgr::GetHeaderHeight(const OVGenericRect<int>& rect)
{
    std::int32_t height = 0;
    if (mHeaderPending && KnownDefaultHeight(mHeaderPending->mMaking, rect, height)) {
        mHeaderMeasure = {rect, height, quire_get_change_counter(mHeader.GetQuireRef())};
        return height;
    }
    MakeHeader();
    return MeasureHeight(mHeader, rect, mHeaderMeasure, mHeaderDefault);
}

std::int32_t OVHeaderMgr::GetFooterHeight(const OVGenericRect<int>& rect)
{
    std::int32_t height = 0;
    if (mFooterPending && KnownDefaultHeight(mFooterPending->mMaking, rect, height)) {
        mFooterMeasure = {rect, height, quire_get_change_counter(mFooter.GetQuireRef())};
        return height;
    }
    MakeFooter();
    return MeasureHeight(mFooter, rect, mFooterMeasure, mFooterDefault);
}

// Keyed by the text's change count as well as the rectangle, so that an
// edited header is measured again.
std::int32_t OVHeaderMgr::MeasureHeight(const OVQuireText& text, const OVGenericRect<int>& rect,
                                        Measure& cache, const std::optional<DefaultText>& made)
{
    const std::int32_t changeCount = quire_get_change_counter(text.GetQuireRef());
    if (cache.mHeight != -1 && cache.mRect == rect && cache.mChangeCount == changeCount)
        return cache.mHeight;
    // The default as made, unchanged since, lays out as the same default
    // measured before in the same rectangle.
    const bool isDefault = made && made->mChangeCount == changeCount;
    if (isDefault) {
        for (const DefaultMeasure& measure : DefaultMeasures()) {
            if (measure.mRect == rect && measure.mText.SameMaking(*made)) {
                cache = {rect, measure.mHeight, changeCount};
                return cache.mHeight;
            }
        }
    }
    OVQuireText copy(static_cast<const OVQuireWrapper&>(text));
    ++gMeasuringCopiesMade;
    // Any item, whatever its kind: each takes the room of two characters.
    // The search goes on after each stand-in, so it ends even should an
    // item refuse to go.
    std::int32_t offset = 0;
    while (quire_find_next_embed(copy.GetQuireRef(), &offset, 0, 0)) {
        copy.ReplaceText(kFieldStandIn, OVRangeSpec(offset, offset + 2), false, false);
        offset += 2;
    }
    copy.SetWrapRect(rect);
    cache.mHeight = LaidOutHeight(copy);
    cache.mRect = rect;
    cache.mChangeCount = changeCount;
    if (isDefault) {
        // A session sees a few paper sizes; papers read from damaged files
        // must not grow the list without end.
        std::vector<DefaultMeasure>& measures = DefaultMeasures();
        if (measures.size() >= kDefaultMeasuresKept)
            measures.erase(measures.begin());
        measures.push_back({*made, rect, cache.mHeight});
    }
    return cache.mHeight;
}
