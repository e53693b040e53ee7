#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSaveAsFormat.h"
#include "PrintDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The characters the PDF's Unicode maps give its glyphs, as hexadecimal
// UTF-16, glyph by glyph: what a reader copies, searches or speaks for each.
std::vector<std::string> PDFGlyphCharacters(const std::string& pdf)
{
    std::vector<std::string> characters;
    const auto hexes = [](const std::string& text) {
        std::vector<std::string> found;
        static const std::regex hex("<([0-9A-Fa-f]+)>");
        for (std::sregex_iterator at(text.begin(), text.end(), hex), end; at != end; ++at)
            found.push_back((*at)[1]);
        return found;
    };
    static const std::regex ranges("beginbfrange([\\s\\S]*?)endbfrange");
    for (std::sregex_iterator at(pdf.begin(), pdf.end(), ranges), end; at != end; ++at) {
        std::istringstream lines((*at)[1]);
        for (std::string line; std::getline(lines, line);) {
            const std::vector<std::string> codes = hexes(line);
            // <first> <last> [<character> ...] or <first> <last> <first character>.
            if (codes.size() >= 3)
                characters.insert(characters.end(), codes.begin() + 2, codes.end());
        }
    }
    static const std::regex singles("beginbfchar([\\s\\S]*?)endbfchar");
    for (std::sregex_iterator at(pdf.begin(), pdf.end(), singles), end; at != end; ++at) {
        const std::vector<std::string> codes = hexes((*at)[1]);
        for (std::size_t i = 1; i < codes.size(); i += 2)
            characters.push_back(codes[i]);
    }
    return characters;
}

} // namespace

// A script saved as PDF and read back through poppler, as a reader copies or
// searches its text: every glyph of the page stands for its own character.
class PDFTextReadBackTest : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's pdftotext is not installed";
    }
};

// The words of the page come back with spaces between them, and the Mac OS
// Roman signs the screenplay font once drew with another character's glyph
// (the micro sign a mu, the increment a Delta) come back as themselves. The
// file's Unicode map gives the space's glyph a space, not a tab, also with
// a tab typed in the text: poppler takes either for a word break, but a
// reader copies the tab.
TEST_F(PDFTextReadBackTest, TextCopiedOutOfThePDFIsTheScripts)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    // Mac OS Roman: 0xB5 the micro sign, 0xC6 the increment.
    const std::vector<std::pair<int, std::string>> paragraphs = {
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
        {OVElement::kActionType, "Nadia sets the dial to 5 \xB5g and marks the \xC6 on the map."},
        {OVElement::kActionType, "She waits.\tThe clock ticks."},
        {OVElement::kCharacterType, "NADIA"},
        {OVElement::kDialogueType, "Who left the light on in the hall?"},
    };
    SetParagraphs(*document.GetScript(), paragraphs);
    const std::optional<OVSaveAsFormat> format = OVSPDocumentHandoffs::CreatePDFFormat(document);
    ASSERT_TRUE(format.has_value());
    const std::string pdf = mFolder / "read-back.pdf";
    format->Save(&document, OVFileSpec(pdf), false);

    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> characters = PDFGlyphCharacters(bytes);
    ASSERT_FALSE(characters.empty()) << "the PDF has no Unicode map";
    std::set<std::string> upper;
    for (const std::string& character : characters) {
        std::string code = character;
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        upper.insert(code);
    }
    EXPECT_EQ(upper.count("0009"), 0u) << "a glyph reads as a tab";
    EXPECT_EQ(upper.count("0020"), 1u) << "no glyph reads as a space";
    EXPECT_EQ(upper.count("2206"), 1u) << "no glyph reads as the increment";

    for (const std::string options : {"", "-layout "}) {
        SCOPED_TRACE(options);
        const std::string text = RunTool("pdftotext " + options + "'" + pdf + "' - 2>/dev/null");
        EXPECT_EQ(text.find('\t'), std::string::npos) << text;
        for (const std::string expected :
             {"INT. HOUSE - DAY", "NADIA", "Who left the light on in the hall?",
              // UTF-8 of U+00B5 and U+2206.
              "Nadia sets the dial to 5 \xC2\xB5g and marks the \xE2\x88\x86 on the map."})
            EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
}
