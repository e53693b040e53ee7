#pragma once

#include "OVExportObject.h"
#include "OVQuireParagraph.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

class OVFontSpec;
class OVQuireParagraphIterator;
class OVSPText;

// Writes the text as RTF: a header with the table of the fonts used (their
// numbers are the installed-font table's indexes + 1; the first is the
// default font, named by the header and the Normal style), for a script a style
// sheet with one style per element, the document settings and the paper
// width; then one group per engine paragraph (a run of one character and
// paragraph format) with its alignment, style, spacing, font, size, element
// style and indents. The characters are escaped and converted from Mac OS
// Roman for an "\ansi" file.
class OVRTFExportObject : public OVExportObject
{
public:
    OVRTFExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name);
    ~OVRTFExportObject() override;

    // The characters of the text, the header and the closing brace.
    int GetWorkCount() override;

    // Mac OS Roman text as the file holds it: CR "\par ", the soft line
    // break "\line ", the page break "\pagebb ", braces and backslashes
    // escaped; accented letters as their ISO Latin-1 bytes, the bullet and
    // dashes as their control words, any other byte from 0x80 as "\'hh" of
    // its Windows-1252 byte ("?" when it has none). Quotes are not touched.
    static std::string EscapeText(const std::string& roman);
    // The file's number of a font family: its index in the installed-font
    // table + 1; 0 for a family not installed.
    static int FontNumber(const std::string& family);

protected:
    // Position 0 writes the header, each further step one paragraph, and
    // the step at the characters + 1 the closing brace.
    bool DoStep(int& position) override;
    // A cancelled export lets go of the text at once.
    void OnStopped(bool stopped) override;

private:
    void WriteHeader();
    // The numbers and names of the families the text uses: the installed
    // ones in the installed-font table's order, then one it lacks as 0.
    std::vector<std::pair<int, std::string>> UsedFonts();
    void WriteFontTable(const std::vector<std::pair<int, std::string>>& fonts);
    // defaultFont: the number of the file's default font, -1 for none.
    void WriteStyleSheet(OVSPText& script, int defaultFont);
    // Answers the paragraph's length.
    int WriteParagraph();
    // Ascent and descent of the font in points, measured offscreen.
    int LineHeight(const OVFontSpec& font);

    OVQuireParagraph mParagraph;
    std::unique_ptr<OVQuireParagraphIterator> mIterator;
    std::map<std::tuple<std::string, int, int>, int> mLineHeights;
};
