/*
 * Turns version-4 formatting records into the settings of an open script. Elements are built in a
 * separate list that replaces the script's at the end, page-layout values are set one by one, and
 * the O4MoreContinued settings pass through a memory stream into the target's own Read. Header
 * text is converted in steps: its field items first, then a copy that gets new indents and goes to
 * the header manager. Small mapping functions translate element names, key codes and spacing codes
 * on the way.
 */
#include "OVFourFileFormatting.h"

#include "O4Element.h"
#include "O4EmbeddedItems.h"
#include "O4HeaderEmbeddedRef.h"
#include "O4HeaderText.h"
#include "O4MoreContinued.h"
#include "O4PackObjectArray.h"
#include "O4Packing.h"
#include "O4PageLayout.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVMoreContinued.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVPrintAreaInfo.h"
#include "OVPrintFactory.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVTextPosition.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireMemory.h"

#include <vector>

namespace {

constexpr std::uint32_t kFourFilePlatformMask = 0x0FFFFF00;
constexpr std::uint32_t kFourFileNumberedKeysPlatform = 0x100;
constexpr std::uint8_t kFourFileFunctionKey = 0x46; // 'F'
constexpr std::int32_t kFourFileDoubleSpacing = 0x20000;
constexpr std::int32_t kFourFileTripleSpacing = 0x30000;
// Header paragraphs of the older files were measured from the page's
// margins half an inch in.
constexpr std::int32_t kFourFileHeaderInset = 36;
// Program types of the header fields the older files held.
constexpr std::int32_t kFourFileFirstFieldType = 1;
constexpr std::int32_t kFourFileLastFieldType = 5;

std::uint32_t PlatformCodeOf(const OVQuireText& text)
{
    StLockedDocument document(text.GetQuireRef());
    return document->version2;
}

OVGenericRect<int> FourFilePaperRect(const OVSPText& text)
{
    if (OVPrintFactory::Instance()) {
        OVPrintAreaInfo area;
        return area.GetPaperRect();
    }
    // Without printing the script's own paper stands for it.
    return text.GetPageBounds();
}

} // namespace

// Names are compared whole and with case, so "slug line" passes through unchanged.
std::string OVFourFileFormatting::MapElementName(const std::string& name)
{
    if (name == "Slug line")
        return "Scene Heading";
    if (name == "Paren")
        return "Parenthetical";
    return name;
}

// The high byte tells a function key (0x46) from a plain character, so 0x0041 gives A. With
// platform code 0x103, masked to 0x100, the low byte counts keys from 0 and 0x4604 gives F5; on
// other platforms it is the digit character itself, so 0x4635 also gives F5.
std::string OVFourFileFormatting::ShortcutOfKeyCode(std::int16_t keyCode,
                                                    std::uint32_t platformCode)
{
    const auto code = static_cast<std::uint16_t>(keyCode);
    const auto high = static_cast<std::uint8_t>(code >> 8);
    const auto low = static_cast<std::uint8_t>(code & 0xFF);
    const std::string character(1, static_cast<char>(low));
    if (high != kFourFileFunctionKey)
        return character;
    if ((platformCode & kFourFilePlatformMask) == kFourFileNumberedKeysPlatform)
        return "F" + std::to_string(static_cast<std::int8_t>(low) + 1);
    return "F" + character;
}

// Codes other than 2 and 3, 1 included, give 0.
std::int32_t OVFourFileFormatting::SpacingOfCode(std::int32_t code)
{
    if (code == 2)
        return kFourFileDoubleSpacing;
    if (code == 3)
        return kFourFileTripleSpacing;
    return 0;
}

void OVFourFileFormatting::ApplyElements(OVSPText& text, const O4PackObjectArray& elements)
{
    OVElementList* list = text.GetElementList();
    if (!list)
        return;
    const std::uint32_t platformCode = PlatformCodeOf(text);
    // Only the records the file holds: a count far beyond them (a damaged
    // file) would otherwise give the script thousands of empty elements,
    // each a style of its own.
    const std::size_t count = elements.GetReadCount();
    // The names as they stand while the list is converted: mapped up to the
    // record being converted, as read after it.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i)
        names.push_back(elements.GetAs<O4Element>(i).GetName());

    // Filled completely before it replaces the script's list, so elements the script had before
    // are dropped, even when the file holds none.
    OVElementList converted;
    for (std::size_t i = 0; i < count; ++i) {
        const O4Element& record = elements.GetAs<O4Element>(i);
        // Mapped before the position is looked up, so an element that paginates as itself gets its
        // new name.
        names[i] = MapElementName(names[i]);
        OVElement element;
        element.SetName(names[i]);
        // The return key is mapped as a name, so a return key of Paren still matches the element
        // now called Parenthetical.
        element.SetReturnKey(MapElementName(record.mReturnKey));
        element.SetShortcut(ShortcutOfKeyCode(record.mKeyCode, platformCode));
        // A position outside the list comes only from a damaged file: the
        // element then paginates as itself.
        std::string paginateAs;
        // Position 0 counts as no target, as negative ones do; with 5 names, 1 to 4 are accepted.
        if (record.mPaginateAs > 0 && static_cast<std::size_t>(record.mPaginateAs) < names.size())
            paginateAs = names[static_cast<std::size_t>(record.mPaginateAs)];
        element.SetPaginateAs(paginateAs);

        OVFontSpec& font = element.GetFontSpec();
        font.SetFont(record.mFont.mFontName);
        font.SetSize(record.mFont.mSize);
        font.SetStyle(record.mFont.mStyle);
        font.SetTextColor(record.mFont.mColor);

        OVParagraphSpec& paragraph = element.GetParagraphSpec();
        paragraph.SetStyleSheetID(OVStyleSheetID(record.mStyleID, record.mParStyleID, true));
        paragraph.SetLeftIndent(record.mLeftIndent);
        paragraph.SetRightIndent(record.mRightIndent);
        paragraph.SetSpaceBefore(record.mSpaceBefore);
        paragraph.SetSpacing(SpacingOfCode(record.mSpacingCode));
        paragraph.SetNewPage(record.mNewPage != 0);
        paragraph.SetAlignment(record.mFont.mAlignment);
        converted.GetElements().push_back(element);
    }
    *list = converted;
}

void OVFourFileFormatting::ApplyPageLayout(OVSPText& text, const O4PageLayout& layout)
{
    OVSPTextData& data = text.GetTextData();
    OVSceneNumberMgr& numbers = data.mSceneNumberMgr;
    numbers.SetNumberFontSpec(layout.mFont.MakeFontSpec());
    numbers.mDrawLeftSceneNum = layout.mLeftNumbers != 0;
    numbers.mDrawRightSceneNum = layout.mRightNumbers != 0;
    numbers.mLeftSceneNumIndent = layout.mLeftNumberIndent;
    numbers.mRightSceneNumIndent = layout.mRightNumberIndent;

    data.mRevisionMgr.SetRevisionPosition(layout.mRevisionPosition);

    OVMultiPageData& pages = text.GetPageData();
    pages.mTopMargin = layout.mTopMargin;
    pages.mBottomMargin = layout.mBottomMargin;
    text.SetHeaderMargin(layout.mHeaderMargin);
    pages.mFooterMargin = layout.mFooterMargin;

    text.GetQuireData().mDocumentLeading = layout.mLeading;

    OVHeaderMgr& header = text.GetHeaderMgr();
    header.SetDrawHeader(layout.mHeaderShown != 0);
    header.SetDrawHeaderOnFirstPage(layout.mHeaderOnFirstPage != 0);
    // The header manager gets one less than the record's number: 1 in the file becomes 0.
    header.SetFirstPageNumber(layout.mFirstPageNumber - 1);
}

void OVFourFileFormatting::ApplyMoreContinued(OVSPText& text, const O4MoreContinued& settings)
{
    OVMoreContinued* target = text.GetMoreContinued();
    if (!target)
        return;
    OVFontSpec font = settings.mFont.MakeFontSpec();
    // The target is filled by its own Read, so the stream must hold the values in the order and
    // under the keys that Read expects.
    OVMemObject memory(0, 256);
    {
        OVOStream stream(memory);
        WriteNamedObject(stream, "FontSpec", font);
        // All flags share one key and all texts another, so only their order tells them apart.
        for (std::int16_t flag : settings.mFlags)
            WriteNamedValue(stream, "Flag", flag != 0);
        for (const std::string& marker : settings.mTexts)
            WriteNamedValue(stream, "Text", marker);
        WriteNamedValue(stream, "ContinuedNumber", settings.mContinuedNumbers != 0);
    }
    memory.SetPosition(0);
    OVIStream stream(memory);
    target->Read(stream);
}

void OVFourFileFormatting::ApplyHeaderText(OVSPText& text, O4HeaderText& header)
{
    // Changes the caller's header text in place, and comes first so that the copy made below holds
    // converted fields.
    ConvertHeaderEmbeds(header.GetText());
    auto converted = std::make_unique<OVQuireText>(nullptr, nullptr);
    {
        const std::unique_ptr<OVQuireText> copy = header.GetText().CopyRange(OVDocumentRangeSpec());
        converted->CopyFrom(*copy);
    }
    converted->SetWrapRect(FourFilePaperRect(text));
    const OVParagraphDesc read = converted->GetParagraphSpec(OVDocumentRangeSpec());
    // Both edges move in by 36: indents of 10 and 500 become 46 and 464. One description is read
    // for the whole text, so all its paragraphs get the same indents.
    converted->SetParagraphSpec(
        OVParagraphDesc::MakeIndents(0, read.GetLeftIndent() + kFourFileHeaderInset,
                                     read.GetRightIndent() - kFourFileHeaderInset),
        OVDocumentRangeSpec());
    OVHeaderMgr& headers = text.GetHeaderMgr();
    headers.GetHeader().CopyFrom(*converted);
    // A height worked out for the old text need not fit the new one, so it is dropped after the
    // copy.
    headers.ForgetHeaderHeight();
}

void OVFourFileFormatting::ConvertHeaderEmbeds(OVQuireText& text)
{
    O4HeaderEmbeddedRef field;
    // n rises for skipped and converted items alike, which counts on the converted object standing
    // where the old item stood.
    for (std::int32_t n = 1;; ++n) {
        std::int32_t offset = 0;
        quire_memory_ref item = O4FindItem(text, n, offset);
        if (!item)
            return;
        quire_memory_ref data = nullptr;
        const std::int32_t type = O4ItemKind(item, &data);
        // Types 1 to 5 are converted, and the number is passed on unchanged as the new object's
        // type; other items stay in the text.
        if (type < kFourFileFirstFieldType || type > kFourFileLastFieldType)
            continue;
        UnpackObject(field, data);
        // Removal comes first because both steps use the same offset; the item covers two
        // positions, 12 and 13 for offset 12.
        text.RemoveText(OVRangeSpec(offset, offset + 2));
        OVEmbeddedHeaderObject converted(field.mFieldText, type);
        text.InsertEmbeddedRef(converted, OVTextPosition(offset), true);
    }
}
