#include "OVSceneNumberMgr.h"

#include "OVFontMappingMgr.h"
#include "OVNamedValue.h"
#include "OVParagraphRangeSpec.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVTextPosition.h"

namespace {

// 0.75 inch and 7.38 inches.
constexpr std::int32_t kDefaultLeftIndent = 54;
constexpr std::int32_t kDefaultRightIndent = 531;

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
    if (!run)
        return "";
    switch (kind) {
    case kSceneNumber:
        return run->GetNumber();
    case kLabel:
        return run->GetLabel();
    case kBookmark:
        return run->GetBookmark();
    case kSummary:
        return run->GetSummary();
    default:
        return "";
    }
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
