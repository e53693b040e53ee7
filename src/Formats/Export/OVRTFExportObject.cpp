/*
 * Writes the text as one RTF group, run by run. The first step writes the font table, a script's
 * style sheet and the page settings, and fetches the first run; a further step writes the run in
 * hand and fetches the next, and the last one closes the outer brace. Runs refer to fonts and
 * styles by number, so the tables of the first step and the paragraphs must number them alike:
 * fonts by their place in the font table plus one, styles by their place in the element list plus
 * one.
 */
#include "OVRTFExportObject.h"

#include "ElementLineHeight.h"
#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontSpec.h"
#include "OVFontTable.h"
#include "OVMacRoman.h"
#include "OVMultiPageText.h"
#include "OVParagraphSpec.h"
#include "OVPrintAreaInfo.h"
#include "OVQuireParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVUnitConversions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace {

// The iterator walks paragraph formats as well as character styles.
constexpr std::int32_t kRTFExportWalkParagraphs = 1;
// The header names the default font between these; the Normal style is
// based on no style (222).
constexpr const char* kRTFExportHeaderStart = "{\\rtf1\\ansi";
constexpr const char* kRTFExportFontTableStart = " {\\fonttbl";
constexpr const char* kRTFExportNormalStyle = "\\sbasedon222\\snext0 Normal;}";
constexpr const char* kRTFExportDocumentSettings =
    "\\widowctrl\\ftnbj\\ftnrestart\\fracwidth \\sectd \\linemod0\\linex0\\cols1\\endnhere ";
// RTF readers skip a bare line end, so these only break up the file; a new paragraph needs \par.
constexpr char kRTFExportLineEnd = '\r';
// The text engine's soft line break and page break.
constexpr char kRTFExportSoftLineBreak = '\n';
constexpr char kRTFExportPageBreak = '\f';
constexpr int kRTFExportUSLetterWidth = 612;
constexpr std::int32_t kRTFExportBoldBit = 1;
constexpr std::int32_t kRTFExportItalicBit = 2;
constexpr std::int32_t kRTFExportUnderlineBit = 4;
constexpr std::int32_t kRTFExportUpperCaseBit = 0x8000;

// Mac OS Roman letters to their ISO Latin-1 bytes; 0 where the table has no
// entry.
constexpr std::array<unsigned char, 128> kRTFExportLatin1 = [] {
    std::array<unsigned char, 128> table{};
    const unsigned char pairs[][2] = {
        {0x80, 0xc4}, {0x81, 0xc5}, {0x82, 0xc7}, {0x83, 0xc9}, {0x84, 0xd1}, {0x85, 0xd6},
        {0x86, 0xdc}, {0x87, 0xe1}, {0x88, 0xe0}, {0x89, 0xe2}, {0x8a, 0xe4}, {0x8b, 0xe3},
        {0x8c, 0xe5}, {0x8d, 0xe7}, {0x8e, 0xe9}, {0x8f, 0xe8}, {0x90, 0xea}, {0x91, 0xeb},
        {0x92, 0xed}, {0x93, 0xec}, {0x94, 0xee}, {0x95, 0xef}, {0x96, 0xf1}, {0x97, 0xf3},
        {0x98, 0xf2}, {0x99, 0xf4}, {0x9a, 0xf6}, {0x9b, 0xf5}, {0x9c, 0xfa}, {0x9d, 0xf9},
        {0x9e, 0xfb}, {0x9f, 0xfc}, {0xae, 0xc6}, {0xaf, 0xd8}, {0xbe, 0xe6}, {0xbf, 0xf8},
        {0xcb, 0xc0}, {0xcc, 0xc3}, {0xcd, 0xd5}, {0xd8, 0xff}, {0xd9, 0xdd}, {0xe5, 0xc2},
        {0xe6, 0xca}, {0xe7, 0xc1}, {0xe8, 0xcb}, {0xe9, 0xc8}, {0xea, 0xcd}, {0xeb, 0xce},
        {0xec, 0xcf}, {0xed, 0xcc}, {0xee, 0xd3}, {0xef, 0xd4}};
    // Indexed from 0x80: the pair for 0x8e fills entry 14 with 0xe9. Entries without a pair stay
    // 0, which sends EscapeText on to its later cases.
    for (const auto& pair : pairs)
        table[pair[0] - 0x80] = pair[1];
    return table;
}();

// The code points of Windows-1252 0x80 to 0x9F; 0 where it has none.
constexpr char32_t kRTFExportWindowsHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a code point; 0 when it has none.
unsigned char RTFExportWindowsByte(char32_t code)
{
    // From 0xA0 to 0xFF Windows-1252 and Unicode agree, so the code is the byte.
    if (code >= 0xA0 && code <= 0xFF)
        return static_cast<unsigned char>(code);
    // Empty slots are skipped, or a code of 0 would match one. 0x2026 stands in slot 5 and gives
    // 0x85.
    for (unsigned i = 0; i < 32; ++i)
        if (kRTFExportWindowsHigh[i] != 0 && kRTFExportWindowsHigh[i] == code)
            return static_cast<unsigned char>(0x80 + i);
    return 0;
}

std::string RTFExportHexByte(unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    return std::string("\\'") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

std::string RTFExportNumber(const char* word, int value)
{
    return std::string(word) + std::to_string(value);
}

int RTFExportTwips(int points)
{
    // RTF measures in twips, twentieths of a point, so 72 points are 1440.
    return PointsToTwips(points);
}

} // namespace

OVRTFExportObject::OVRTFExportObject(OVTextInterface* text, OVOStream* stream,
                                     const std::string& name)
    : OVExportObject(text, stream, name)
{}

// The iterator goes before the base collapses a script's dual dialogues.
OVRTFExportObject::~OVRTFExportObject() = default;

int OVRTFExportObject::GetWorkCount()
{
    return (GetText() ? GetText()->GetTextLength() : 0) + 2;
}

std::string OVRTFExportObject::EscapeText(const std::string& roman)
{
    std::string out;
    out.reserve(roman.size() + roman.size() / 8);
    // The order of the tests matters: breaks and the three reserved characters come before the
    // plain ASCII test, which would let them through raw. Above ASCII the cases go from a Latin-1
    // byte over named symbols to a Windows-1252 escape, and a character with none of these becomes
    // a question mark.
    for (const char c : roman) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r') {
            // The blank ends the control word and is swallowed by the reader; without it a letter
            // that follows would join the word.
            out += "\\par ";
        } else if (c == kRTFExportSoftLineBreak) {
            out += "\\line ";
        } else if (c == kRTFExportPageBreak) {
            out += "\\pagebb ";
        } else if (c == '{' || c == '}' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x80) {
            out += c;
        } else if (const unsigned char latin = kRTFExportLatin1[byte - 0x80]) {
            out += static_cast<char>(latin);
        } else if (byte == 0xA5) {
            out += "\\bullet ";
        } else if (byte == 0xD0) {
            out += "\\endash ";
        } else if (byte == 0xD1) {
            out += "\\emdash ";
        } else if (const unsigned char windows =
                       RTFExportWindowsByte(OVMacRoman::ToUnicode(byte))) {
            // Raw, an "\ansi" reader would take the Mac OS Roman byte for
            // another character.
            out += RTFExportHexByte(windows);
        } else {
            out += '?';
        }
    }
    return out;
}

int OVRTFExportObject::FontNumber(const std::string& family)
{
    const OVFontTable* fonts = OVFontTable::Instance();
    // A family the table lacks gets 0, the number under which UsedFonts lists the first missing
    // one.
    return fonts ? fonts->IndexOf(family) + 1 : 0;
}

int OVRTFExportObject::LineHeight(const OVFontSpec& font)
{
    // Colours take no part in the key, so elements and runs of the same font, size and style share
    // an entry.
    const auto key = std::make_tuple(font.GetFont(), static_cast<int>(font.GetSize()),
                                     static_cast<int>(font.GetStyle()));
    const auto known = mLineHeights.find(key);
    if (known != mLineHeights.end())
        return known->second;
    const int height = GetElementLineHeight(font);
    mLineHeights.emplace(key, height);
    return height;
}

bool OVRTFExportObject::DoStep(int& position)
{
    // For 10 characters in runs of 6 and 4 the position goes to 1 after the header, then 7, 11,
    // and 12 with the closing brace.
    const int work = GetWorkCount();
    if (position == 0) {
        WriteHeader();
        position = 1;
        if (GetText()) {
            mIterator = std::make_unique<OVQuireParagraphIterator>(
                *GetText(), OVDocumentRangeSpec(), kRTFExportWalkParagraphs);
            mParagraph = OVQuireParagraph(mIterator->Next());
        }
        return true;
    }
    // An invalid paragraph means the walk is over, even where the characters counted fall short of
    // the length.
    if (position >= work - 1 || !mParagraph.IsValid()) {
        Write("}");
        // The paragraph is built on the iterator's record, so it is let go first.
        mParagraph.Clear();
        mIterator.reset();
        position = work;
        return false;
    }
    position += WriteParagraph();
    mParagraph = OVQuireParagraph(mIterator->Next());
    return true;
}

void OVRTFExportObject::OnStopped(bool stopped)
{
    // An export that ran to its end dropped both in its last step; only a stopped one still holds
    // them.
    if (!stopped)
        return;
    mParagraph.Clear();
    mIterator.reset();
}

void OVRTFExportObject::WriteHeader()
{
    // The default font is one the table lists: a reader takes a number it
    // lacks for a font of its own choosing, or stops.
    const std::vector<std::pair<int, std::string>> fonts = UsedFonts();
    const int defaultFont = fonts.empty() ? 0 : fonts.front().first;
    const bool hasDefault = !fonts.empty();
    Write(std::string(kRTFExportHeaderStart) +
          (hasDefault ? RTFExportNumber("\\deff", defaultFont) : std::string()) +
          kRTFExportFontTableStart);
    WriteFontTable(fonts);
    Write("}");
    if (OVSPText* script = GetScriptText())
        WriteStyleSheet(*script, hasDefault ? defaultFont : -1);
    Write(std::string(kRTFExportDocumentSettings) + kRTFExportLineEnd);
    OVPrintAreaInfo area;
    const int paper = area.GetImp() ? area.GetPaperRect().mWidth : kRTFExportUSLetterWidth;
    // With no margins, the indents of styles and paragraphs count from the paper's edges.
    Write(RTFExportNumber("\\margl", 0) + RTFExportNumber("\\margr", 0) +
          RTFExportNumber("\\paperw", RTFExportTwips(paper)));
}

std::vector<std::pair<int, std::string>> OVRTFExportObject::UsedFonts()
{
    // Both sources count: a style can name a font no paragraph uses, and a paragraph can carry one
    // no element has.
    std::set<std::string> used;
    if (OVSPText* script = GetScriptText())
        if (OVElementList* elements = script->GetElementList())
            for (const OVElement& element : elements->GetElements())
                used.insert(element.GetFontSpec().GetFont());
    if (OVMultiPageText* text = GetText()) {
        OVQuireParagraphIterator runs(*text, OVDocumentRangeSpec(), kRTFExportWalkParagraphs);
        while (quire_style_walker* record = runs.Next())
            used.insert(OVQuireParagraph(record).GetFontName());
    }
    std::vector<std::pair<int, std::string>> listed;
    const OVFontTable* fonts = OVFontTable::Instance();
    for (int i = 0; fonts && i < fonts->GetCount(); ++i) {
        const std::string& family = fonts->GetAt(i)->mName;
        // Erasing while listing leaves behind only the families the font table lacks. The number
        // must agree with FontNumber, or paragraphs would point at the wrong entry.
        if (used.erase(family) != 0)
            listed.emplace_back(i + 1, family);
    }
    // The families left are ones this machine lacks, all written as font 0:
    // the table names the first of them for it.
    for (const std::string& family : used)
        if (!family.empty()) {
            listed.emplace_back(0, family);
            break;
        }
    return listed;
}

void OVRTFExportObject::WriteFontTable(const std::vector<std::pair<int, std::string>>& fonts)
{
    int written = 0;
    for (const auto& [number, family] : fonts) {
        // The name is escaped, since a brace or backslash in it would upset the group.
        Write(RTFExportNumber("{\\f", number) + "\\fcharset0 " + EscapeText(family) + ";}");
        // A line end after the third entry and every fourth from it.
        if (++written % 4 == 3)
            Write(std::string(1, kRTFExportLineEnd));
    }
}

void OVRTFExportObject::WriteStyleSheet(OVSPText& script, int defaultFont)
{
    std::string sheet =
        "{\\stylesheet{" +
        (defaultFont >= 0 ? RTFExportNumber("\\f", defaultFont) + " " : std::string()) +
        kRTFExportNormalStyle + kRTFExportLineEnd;
    OVElementList* elements = script.GetElementList();
    const OVGenericRect<int> wrap = script.GetWrapRect();
    const OVElement* action = elements ? elements->GetAction() : nullptr;
    // Action follows an element whose return key finds no element; without an Action element its
    // type constant stands in.
    const int actionNext = (action ? action->GetTypeCode() : OVElement::kActionType) - 1;
    int number = 0;
    // Static, so the reference the loop holds stays good; a script without an element list gets a
    // sheet of Normal alone.
    static const std::vector<OVElement> kNoElements;
    for (const OVElement& element : elements ? elements->GetElements() : kNoElements) {
        const OVFontSpec& font = element.GetFontSpec();
        const OVParagraphSpec& paragraph = element.GetParagraphSpec();
        const int lineHeight = LineHeight(font);
        // Numbers start at 1, as Normal is style 0; WriteParagraph reaches the same number from
        // the element's index plus one.
        sheet += RTFExportNumber("{\\s", ++number);
        if (font.GetStyle() & kRTFExportUpperCaseBit)
            sheet += "\\caps";
        if (paragraph.GetSpacing() != 0) {
            const int extra = paragraph.GetSpacing() == kDoubleSpacing ? 2 : 3;
            sheet += RTFExportNumber("\\sl", RTFExportTwips(lineHeight / 2 + extra));
        }
        // Both indents are stored from the left edge, while \ri counts from the right: in a width
        // of 432, a right indent of 360 gives 72 points.
        sheet += RTFExportNumber("\\li", RTFExportTwips(paragraph.GetLeftIndent()));
        // From the text area's own right edge: the area's left is where a
        // window centres the page, which is no part of the file.
        sheet += RTFExportNumber("\\ri", RTFExportTwips(wrap.mWidth - paragraph.GetRightIndent()));
        sheet += RTFExportNumber("\\f", FontNumber(font.GetFont()));
        // An element counts its space before in lines: 2 lines of height 12 make 24 points. A run
        // has it in points already.
        sheet += RTFExportNumber("\\sb", RTFExportTwips(lineHeight * paragraph.GetSpaceBefore()));
        const OVElement* next = elements ? elements->FindByName(element.GetReturnKey()) : nullptr;
        sheet +=
            RTFExportNumber(" \\sbasedon0\\snext", next ? next->GetTypeCode() - 1 : actionNext);
        sheet += " " + EscapeText(element.GetStyleName()) + ";}" + kRTFExportLineEnd;
    }
    sheet += std::string("}") + kRTFExportLineEnd;
    Write(sheet);
}

int OVRTFExportObject::WriteParagraph()
{
    OVMultiPageText& text = *GetText();
    const OVQuireParagraph& run = mParagraph;
    // Every group resets paragraph and character formatting, so nothing carries over from the run
    // before and each run has to state all of its own.
    std::string out = "{\\pard\\plain ";
    switch (run.GetAlignment()) {
    case 0:
        out += "\\ql ";
        break;
    case 1:
        out += "\\qc ";
        break;
    case 2:
        out += "\\qr ";
        break;
    default:
        out += "\\qj ";
        break;
    }
    const std::int32_t style = run.GetStyleBits();
    if (style & kRTFExportBoldBit)
        out += "\\b";
    if (style & kRTFExportItalicBit)
        out += "\\i";
    if (style & kRTFExportUnderlineBit)
        out += "\\ul";
    if (style & kRTFExportUpperCaseBit)
        out += "\\caps";
    out += RTFExportNumber("\\sb", RTFExportTwips(run.GetSpaceBefore()));
    const std::string family = run.GetFontName();
    out += RTFExportNumber("\\f", FontNumber(family));
    const int size = run.GetPointSize();
    // RTF gives font sizes in half points, so 12 becomes 24.
    out += RTFExportNumber("\\fs", static_cast<std::int16_t>(size * 2));
    // The engine's own single spacing, 0, counts as single spacing.
    const int spacing = run.GetSpacingCode();
    if (spacing == 2 || spacing == 3) {
        const OVFontSpec font(family, size, style, kColorBlack, kColorWhite, 0, 0);
        out += RTFExportNumber("\\sl", RTFExportTwips(LineHeight(font) / 2 + spacing));
    }
    if (OVSPText* script = GetScriptText()) {
        OVElementList* elements = script->GetElementList();
        // Without an element list the index is -1, which gives style 0, Normal.
        const int index =
            elements ? elements->IndexOf(elements->FindByStyleSheetID(run.GetStyleSheetID())) : -1;
        out += RTFExportNumber("\\s", index + 1);
    }
    out += RTFExportNumber("\\fi", RTFExportTwips(run.GetFirstIndent()));
    out += RTFExportNumber("\\ri", RTFExportTwips(run.GetRightIndent()));
    // The blank ends the last control word; without it a text starting with digits would run into
    // the number, \li720 and "12" reading as \li72012.
    out += RTFExportNumber("\\li", RTFExportTwips(run.GetLeftIndent())) + " ";

    const int length = text.GetTextLength();
    // The run's bounds are held inside the text and in order, so a range past the end gives no
    // characters.
    const int start = std::clamp(run.GetStart(), 0, length);
    const int end = std::clamp(run.GetEnd(), start, length);
    std::string characters = text.GetText(OVRangeSpec(start, end), false, true);
    // Has to come before EscapeText, which would turn curly quotes into hex escapes.
    StraightenQuotesInRange(characters.data(), characters.data() + characters.size());
    out += EscapeText(characters);
    // The text's last paragraph can lack a return, so the run that reaches the end gets its
    // paragraph mark here.
    if (end >= length)
        out += "\\par ";
    out += std::string("}") + kRTFExportLineEnd;
    Write(out);
    // Counts characters of the text, not bytes written, since DoStep adds it to a position
    // measured in the text.
    return end - start;
}
