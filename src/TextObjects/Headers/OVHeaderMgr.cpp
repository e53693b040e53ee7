#include "OVHeaderMgr.h"

#include "HeaderFields.h"
#include "OVColor.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintAreaInfo.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireEmbeds.h"
#include "QuireLineBuilding.h"
#include "QuirePagination.h"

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

OVHeaderMgr::OVHeaderMgr() : OVHeaderMgr(ForReading())
{
    InitHeader();
    InitFooter();
}

OVHeaderMgr::OVHeaderMgr(ForReading)
    : mHeader(nullptr, nullptr), mFooter(nullptr, nullptr), mDrawHeader(true), mDrawFooter(false),
      mDrawHeaderOnFirstPage(false), mDrawFooterOnFirstPage(true), mFirstPageNumber(0)
{}

OVHeaderMgr::~OVHeaderMgr() = default;

void OVHeaderMgr::Read(OVIStream& stream)
{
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
    stream.WriteObject(mHeader);
    stream.WriteObject(mFooter);
    stream.WriteBool(mDrawHeader);
    stream.WriteBool(mDrawFooter);
    stream.WriteBool(mDrawHeaderOnFirstPage);
    stream.WriteBool(mDrawFooterOnFirstPage);
    stream.WriteLong(mFirstPageNumber);
}

// The paper, the application's font at 12 points, plain black on white;
// the selection is where the content goes.
void OVHeaderMgr::InitText(OVQuireText& text, DefaultText& made)
{
    made.mPaper = OVPrintAreaInfo().GetPaperRect();
    made.mFontName = OVFontSpec::GetDefaultFontName();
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
    DefaultText made;
    made.mHeader = true;
    InitText(mHeader, made);
    made.mFieldLabel = GetHeaderFieldLabel(kHeaderFieldPage);
    OVEmbeddedHeaderObject field(made.mFieldLabel, kHeaderFieldPage);
    mHeader.InsertEmbeddedRef(field, kSelectionStartPosition, true);
    mHeader.ReplaceText(".", kSelectionRangeSpec, false, false);
    FinishText(mHeader);
    made.mChangeCount = quire_get_change_counter(mHeader.GetQuireRef());
    mHeaderDefault = made;
}

void OVHeaderMgr::InitFooter()
{
    DefaultText made;
    made.mHeader = false;
    InitText(mFooter, made);
    mFooter.ReplaceText(" ", kSelectionRangeSpec, false, false);
    FinishText(mFooter);
    made.mChangeCount = quire_get_change_counter(mFooter.GetQuireRef());
    mFooterDefault = made;
}

void OVHeaderMgr::SetBackgroundColor(const OVColor& color)
{
    mHeader.SetBackgroundColor(color);
    mFooter.SetBackgroundColor(color);
    mHeaderDefault.reset();
    mFooterDefault.reset();
    mHeaderImage = {};
    mFooterImage = {};
}

void OVHeaderMgr::SetTextColor(const OVColor& color)
{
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
    return CreateCopy(mHeader, rect, job, mHeaderImage);
}

std::unique_ptr<OVQuireText> OVHeaderMgr::CreateFooterText(const OVGenericRect<int>& rect,
                                                           std::uint64_t job) const
{
    return CreateCopy(mFooter, rect, job, mFooterImage);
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

std::int32_t OVHeaderMgr::GetHeaderHeight(const OVGenericRect<int>& rect)
{
    return MeasureHeight(mHeader, rect, mHeaderMeasure, mHeaderDefault);
}

std::int32_t OVHeaderMgr::GetFooterHeight(const OVGenericRect<int>& rect)
{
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
