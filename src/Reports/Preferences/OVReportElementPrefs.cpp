/*
 * Builds the nine standard paragraph formats from a table and lets one chosen font name override
 * the typeface in them. Reports fetch copies by id with GetElement. Read and Write carry just the
 * chosen name; Read applies it through SetFontName, so the elements and mFontName change together.
 */
#include "OVReportElementPrefs.h"

#include "OVColor.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVParagraphSpec.h"
#include "OVUnitConversions.h"

#include <cstdint>
#include <optional>

namespace {

// The bits combine with or: bold, underline and upper case, as in element 1, give 0x8005.
constexpr std::int32_t kReportStyleBold = 0x0001;
constexpr std::int32_t kReportStyleItalic = 0x0002;
constexpr std::int32_t kReportStyleUnderline = 0x0004;
constexpr std::int32_t kReportStyleUpperCase = 0x8000;

struct DefaultElement
{
    int mID;
    std::int32_t mSize;
    std::int32_t mStyle;
    // Empty leaves the alignment that OVParagraphSpec supplies.
    std::optional<std::int32_t> mAlignment;
};

const DefaultElement kDefaults[] = {
    {1, 18, kReportStyleBold | kReportStyleUnderline | kReportStyleUpperCase, 1},
    {2, 14, kReportStyleBold | kReportStyleItalic | kReportStyleUpperCase, {}},
    {3, 12, kReportStyleBold | kReportStyleUnderline, {}},
    {4, 12, kReportStyleBold, {}},
    {5, 12, kReportStyleBold | kReportStyleUpperCase, {}},
    {6, 12, kReportStyleUpperCase, {}},
    {7, 12, 0, {}},
    {8, 10, kReportStyleBold | kReportStyleUpperCase, 0},
    {9, 10, kReportStyleBold | kReportStyleUpperCase, 2},
};

} // namespace

OVReportElementPrefs::OVReportElementPrefs()
{
    for (const DefaultElement& element : kDefaults) {
        OVParagraphDesc paragraph{OVParagraphSpec()};
        // Both indents are positions from the left, so the text between them is 7.5 - 1.0 = 6.5
        // inches wide.
        paragraph.SetLeftIndent(InchesToPoints(1.0));
        paragraph.SetRightIndent(InchesToPoints(7.5));
        if (element.mAlignment)
            paragraph.SetAlignment(*element.mAlignment);
        mElements.emplace_back(element.mID, paragraph,
                               OVFontSpec("Courier Orvane", element.mSize, element.mStyle,
                                          OVColor::Black(), OVColor::White(), 0, 0));
    }
}

OVReportElementPrefs::~OVReportElementPrefs() = default;

OVReportElement OVReportElementPrefs::GetElement(int id) const
{
    for (const OVReportElement& element : mElements) {
        if (element.GetID() == id)
            return element;
    }
    return OVReportElement();
}

std::string OVReportElementPrefs::GetFontInUse() const
{
    // The name stays empty until one is chosen; the second test keeps front() off an empty list.
    if (!mFontName.empty() || mElements.empty())
        return mFontName;
    return mElements.front().GetFontSpec().GetFont();
}

bool OVReportElementPrefs::SetFontName(const std::string& name)
{
    // Returning here also keeps the starting font when an empty name is read into fresh formats.
    if (name == mFontName)
        return false;
    mFontName = name;
    for (OVReportElement& element : mElements) {
        OVFontSpec font = element.GetFontSpec();
        font.SetFont(name);
        element.SetFontSpec(font);
    }
    return true;
}

void OVReportElementPrefs::Read(OVIStream& stream)
{
    std::string name;
    stream.ReadStdString(name);
    SetFontName(name);
}

void OVReportElementPrefs::Write(OVOStream& stream)
{
    stream.WriteStdString(mFontName);
}
