#include "OVSceneNumberMgr.h"

#include "OVElement.h"
#include "OVFontMappingMgr.h"
#include "OVFontTable.h"
#include "OVNamedValue.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSPText.h"
#include "OVTextPosition.h"

namespace {

// 0.75 inch and 7.38 inches.
constexpr std::int32_t kDefaultLeftIndent = 54;
constexpr std::int32_t kDefaultRightIndent = 531;

// The run's string of the kind; empty for an unknown kind.
std::string KindString(const OVSPParagraphRun& run, std::int32_t kind)
{
    switch (kind) {
    case OVSceneNumberMgr::kSceneNumber:
        return run.GetNumber();
    case OVSceneNumberMgr::kLabel:
        return run.GetLabel();
    case OVSceneNumberMgr::kBookmark:
        return run.GetBookmark();
    case OVSceneNumberMgr::kSummary:
        return run.GetSummary();
    default:
        return "";
    }
}

} // namespace

OVSceneNumberMgr::OVSceneNumberMgr()
    : mNumberFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, kColorBlack, kColorWhite, 0, 0),
      mDrawLeftSceneNum(true), mDrawRightSceneNum(true), mLeftSceneNumIndent(kDefaultLeftIndent),
      mRightSceneNumIndent(kDefaultRightIndent), mSPText(nullptr), mParDataMgr(nullptr)
{}

OVSceneNumberMgr::~OVSceneNumberMgr() = default;

void OVSceneNumberMgr::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "FontSpec", mNumberFontSpec);
    ReadNamedValue(stream, "DrawLeftSceneNum", mDrawLeftSceneNum);
    ReadNamedValue(stream, "DrawRightSceneNum", mDrawRightSceneNum);
    ReadNamedValue(stream, "LeftSceneNumIndent", mLeftSceneNumIndent);
    ReadNamedValue(stream, "RightSceneNumIndent", mRightSceneNumIndent);
    if (OVFontMappingMgr* mapping = OVFontMappingMgr::Instance())
        mNumberFontSpec.SetFont(mapping->MapFontName(mNumberFontSpec.GetFont()));
}

void OVSceneNumberMgr::Write(OVOStream& stream)
{
    WriteNamedObject(stream, "FontSpec", mNumberFontSpec);
    WriteNamedValue(stream, "DrawLeftSceneNum", mDrawLeftSceneNum);
    WriteNamedValue(stream, "DrawRightSceneNum", mDrawRightSceneNum);
    WriteNamedValue(stream, "LeftSceneNumIndent", mLeftSceneNumIndent);
    WriteNamedValue(stream, "RightSceneNumIndent", mRightSceneNumIndent);
}

void OVSceneNumberMgr::SetNumberFontSpec(const OVFontSpec& font)
{
    mNumberFontSpec = font;
    const OVFontTable* fonts = OVFontTable::Instance();
    if (!fonts || !fonts->HasFont(mNumberFontSpec.GetFont()))
        mNumberFontSpec.SetFont(OVFontMappingMgr::kFallbackFontName);
}

void OVSceneNumberMgr::Bind(OVQuireText* text, OVSPParagraphDataMgr* paragraphData)
{
    mSPText = text;
    mParDataMgr = paragraphData;
}

std::string OVSceneNumberMgr::GetNumberString(std::int32_t kind,
                                              const OVTextPosition& position) const
{
    if (!mSPText || !mParDataMgr)
        return "";
    const OVSPParagraphRun* run = mParDataMgr->FindRunAt(mSPText->GetOffset(position));
    return run ? KindString(*run, kind) : "";
}

void OVSceneNumberMgr::SetNumberString(std::int32_t kind, const std::string& number,
                                       const OVTextPosition& position)
{
    if (!mSPText || !mParDataMgr)
        return;
    const std::int32_t offset = mSPText->GetOffset(position);
    OVSPParagraphRun* run = mParDataMgr->FindRunAt(offset);
    if (!run && !number.empty())
        run = mParDataMgr->InsertRunAt(offset);
    if (!run)
        return;
    run->SetRange(mSPText->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(offset))));
    switch (kind) {
    case kSceneNumber:
        run->SetNumber(number);
        break;
    case kLabel:
        run->SetLabel(number);
        break;
    case kBookmark:
        run->SetBookmark(number);
        break;
    case kSummary:
        run->SetSummary(number);
        break;
    default:
        break;
    }
}

OVParDataInfo OVSceneNumberMgr::FindNumberedParagraph(std::int32_t kind,
                                                      const OVTextPosition& position, bool forward,
                                                      const OVElement* element) const
{
    if (!mSPText || !mParDataMgr)
        return {};
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    const std::int32_t offset = mSPText->GetOffset(position);
    for (int index = mParDataMgr->GetRunIndex(offset, forward);; index += forward ? 1 : -1) {
        const OVSPParagraphRun* run = mParDataMgr->GetRun(index);
        if (!run)
            return {};
        const std::string text = KindString(*run, kind);
        if (text.empty())
            continue;
        const std::int32_t start = run->GetRange().mStart;
        // Without the script's elements no paragraph is of the element.
        if (element && (!script || !(script->GetElementCopyAt(OVTextPosition(start)) == *element)))
            continue;
        return {start, text};
    }
}

std::int32_t OVSceneNumberMgr::FindSceneHeading(const OVTextPosition& position) const
{
    const auto* script = dynamic_cast<const OVSPText*>(mSPText);
    return script ? script->FindSceneHeadingAt(script->GetOffset(position)) : -1;
}

std::string OVSceneNumberMgr::GetSceneNumber(const OVTextPosition& position) const
{
    const std::int32_t heading = FindSceneHeading(position);
    return heading < 0 ? "" : GetNumberString(kSceneNumber, OVTextPosition(heading));
}
