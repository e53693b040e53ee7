#include "ExportTestSupport.h"
#include "OVFontDesc.h"
#include "OVFontTable.h"
#include "OVMoreContinued.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVTextPosition.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr const char* kReadBackEditing = "com.orvane.sbe.txt";
constexpr const char* kReadBackRTF = "public.rtf";

// An RTF file as a reader takes it in: the numbers its font table declares,
// every font number the rest of the file names (the default font, the
// styles', the paragraphs'), and its text, paragraphs and lines ended by
// line feeds.
struct RTFReadBack
{
    std::set<int> mDeclared;
    std::vector<int> mNamed;
    std::string mText;
};

RTFReadBack ReadRTF(const std::string& rtf)
{
    enum class Place
    {
        kBody,
        kFontTable,
        kStyleSheet
    };
    RTFReadBack read;
    std::vector<Place> groups{Place::kBody};
    for (std::size_t at = 0; at < rtf.size(); ++at) {
        const char c = rtf[at];
        if (c == '{') {
            groups.push_back(groups.back());
        } else if (c == '}') {
            if (groups.size() > 1)
                groups.pop_back();
        } else if (c == '\\' && at + 1 < rtf.size() &&
                   std::isalpha(static_cast<unsigned char>(rtf[at + 1]))) {
            std::size_t end = at + 1;
            while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end])))
                ++end;
            const std::string word = rtf.substr(at + 1, end - at - 1);
            std::size_t digits = end;
            if (digits < rtf.size() && rtf[digits] == '-')
                ++digits;
            while (digits < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[digits])))
                ++digits;
            const bool numbered = digits > end && rtf[digits - 1] != '-';
            const int number = numbered ? std::stoi(rtf.substr(end, digits - end)) : 0;
            at = digits < rtf.size() && rtf[digits] == ' ' ? digits : digits - 1;
            if (word == "fonttbl")
                groups.back() = Place::kFontTable;
            else if (word == "stylesheet")
                groups.back() = Place::kStyleSheet;
            else if (word == "f" && numbered && groups.back() == Place::kFontTable)
                read.mDeclared.insert(number);
            else if ((word == "f" || word == "deff") && numbered)
                read.mNamed.push_back(number);
            else if ((word == "par" || word == "line") && groups.back() == Place::kBody)
                read.mText += '\n';
        } else if (c == '\\' && at + 1 < rtf.size() && rtf[at + 1] == '\'') {
            if (groups.back() == Place::kBody && at + 3 < rtf.size())
                read.mText += static_cast<char>(std::stoi(rtf.substr(at + 2, 2), nullptr, 16));
            at += 3;
        } else if (c == '\\' && at + 1 < rtf.size()) {
            if (groups.back() == Place::kBody)
                read.mText += rtf[at + 1];
            ++at;
        } else if (c != '\r' && c != '\n' && groups.back() == Place::kBody) {
            read.mText += c;
        }
    }
    return read;
}

// The pages of a paged text export, each cut into its lines.
std::vector<std::vector<std::string>> PagesOf(const std::string& bytes)
{
    std::vector<std::vector<std::string>> pages(1);
    std::string line;
    for (const char c : bytes) {
        if (c == '\f') {
            pages.emplace_back();
        } else if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            pages.back().push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        pages.back().push_back(line);
    return pages;
}

// The line's words after its blanks, and the blanks.
std::string Trimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : line.substr(first);
}

std::size_t BlanksOf(const std::string& line)
{
    return line.find_first_not_of(' ');
}

} // namespace

class ExportReadBackTest : public ExportTest
{
protected:
    static std::string RTFOf(OVDocument& document)
    {
        OVMemObject memory(256, 256);
        std::unique_ptr<OVCoreExportObject> exporter =
            OVCoreExportObjectFactory::Instance()->CreateExportObject(kReadBackRTF, &document,
                                                                      "Doc", memory);
        const char* data = nullptr;
        const int length = exporter->ExportToBuffer(data);
        return std::string(data, static_cast<std::size_t>(length));
    }

    // A new script whose MORE and CONT'D settings are set before the text is
    // laid out, then filled as ScriptOf fills one.
    static std::unique_ptr<OVSPDocument> ScriptWithMarkers(const Paragraphs& paragraphs,
                                                           bool sceneMarkers)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVMoreContinued& markers = document->GetScript()->GetMoreContinued();
        markers.SetSceneTopOfNext(sceneMarkers);
        markers.SetSceneBottomOfPage(sceneMarkers);
        OVSPText& text = *document->GetSPText();
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += (i == 0 ? "" : "\r") + paragraphs[i].second;
        SetText(text, bytes);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            document->GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        return document;
    }

    // A scene whose speech by NADIA the first page break cuts: action lines
    // are added before it until the break falls inside the speech.
    static std::unique_ptr<OVSPDocument> BrokenSpeech(bool sceneMarkers, std::string& speech)
    {
        speech.clear();
        for (int i = 0; i < 60; ++i)
            speech += "word" + std::to_string(i) + " ";
        speech += "end.";
        for (int before = 20; before < 70; ++before) {
            Paragraphs paragraphs = {{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"}};
            for (int i = 0; i < before; ++i)
                paragraphs.push_back({OVElement::kActionType, "Action " + std::to_string(i) + "."});
            paragraphs.push_back({OVElement::kCharacterType, "NADIA"});
            paragraphs.push_back({OVElement::kDialogueType, speech});
            paragraphs.push_back({OVElement::kActionType, "She leaves."});
            std::unique_ptr<OVSPDocument> script = ScriptWithMarkers(paragraphs, sceneMarkers);
            OVSPText& text = *script->GetSPText();
            const std::int32_t speechStart = ParagraphStart(text, before + 2);
            const std::int32_t speechEnd = ParagraphStart(text, before + 3) - 2;
            if (text.GetPageOfOffset(OVTextPosition(speechStart), true) == 0 &&
                text.GetPageOfOffset(OVTextPosition(speechEnd), true) == 1)
                return script;
        }
        return nullptr;
    }
};

// A speech cut by the page break: the paged script-based-editing file has
// MORE under the page's last line of it and the speaker's cue with CONT'D
// over the next page's first, where the page puts them; the CONTINUED lines
// too when the script asks for them. Every word of the speech is there once.
TEST_F(ExportReadBackTest, ThePagedFileKeepsTheWordsOfThePageBreak)
{
    for (const bool sceneMarkers : {false, true}) {
        SCOPED_TRACE(sceneMarkers ? "with CONTINUED" : "without CONTINUED");
        std::string speech;
        const std::unique_ptr<OVSPDocument> script = BrokenSpeech(sceneMarkers, speech);
        ASSERT_NE(script, nullptr) << "no page break fell inside the speech";
        const std::string bytes = Exported(*script, kReadBackEditing);
        const std::vector<std::vector<std::string>> pages = PagesOf(bytes);
        ASSERT_EQ(pages.size(), 2u) << bytes;
        const std::vector<std::string>& first = pages[0];
        const std::vector<std::string>& second = pages[1];

        std::size_t cue = 0;
        while (cue < first.size() && Trimmed(first[cue]) != "NADIA")
            ++cue;
        ASSERT_LT(cue, first.size()) << bytes;
        const std::size_t cueColumn = BlanksOf(first[cue]);

        // Page 1 ends with the speech's last line on it, then MORE at the
        // cue's column (and CONTINUED after it).
        std::vector<std::string> lastLines;
        for (const std::string& line : first)
            if (!Trimmed(line).empty())
                lastLines.push_back(line);
        ASSERT_GE(lastLines.size(), 2u);
        const std::string& more = sceneMarkers ? lastLines[lastLines.size() - 2] : lastLines.back();
        EXPECT_EQ(Trimmed(more), "(MORE)") << bytes;
        EXPECT_EQ(BlanksOf(more), cueColumn);
        if (sceneMarkers) {
            EXPECT_EQ(Trimmed(lastLines.back()), "(CONTINUED)");
        }
        const std::string beforeMore =
            Trimmed(lastLines[lastLines.size() - (sceneMarkers ? 3 : 2)]);
        EXPECT_EQ(beforeMore.rfind("word", 0), 0u) << beforeMore;

        // Page 2: its header, then (CONTINUED: and) the cue with CONT'D at
        // the cue's column, then the rest of the speech.
        std::vector<std::string> firstLines;
        for (const std::string& line : second)
            if (!Trimmed(line).empty())
                firstLines.push_back(line);
        ASSERT_GE(firstLines.size(), 4u);
        std::size_t at = 1; // the page number
        if (sceneMarkers) {
            EXPECT_EQ(Trimmed(firstLines[at++]), "CONTINUED:");
        }
        EXPECT_EQ(Trimmed(firstLines[at]), "NADIA (CONT'D)") << bytes;
        EXPECT_EQ(BlanksOf(firstLines[at]), cueColumn);
        EXPECT_EQ(Trimmed(firstLines[at + 1]).rfind("word", 0), 0u) << firstLines[at + 1];

        for (int i = 0; i < 60; ++i) {
            const std::string word = "word" + std::to_string(i) + " ";
            std::size_t found = 0;
            for (const auto& page : pages)
                for (const std::string& line : page)
                    found += (line + " ").find(word) != std::string::npos;
            EXPECT_EQ(found, 1u) << word;
        }
        // The file without pages has none of the page's words.
        EXPECT_EQ(Exported(*script, "com.orvane.layout.text").find("(MORE)"), std::string::npos);
    }
}

// An RTF file names only fonts its table declares, whatever the text: a
// script in the screenplay font, a text in two installed families, an
// empty text. Read back, it holds the text's words.
TEST_F(ExportReadBackTest, TheRTFNamesOnlyFontsItsTableDeclares)
{
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kSceneHeadingType, "INT. HALL - NIGHT"},
                  {OVElement::kCharacterType, "NADIA"},
                  {OVElement::kDialogueType, "Who left the light on?"}});
    auto rich = std::make_unique<OVRTDocument>(nullptr);
    SetText(*rich->GetRTText(), "First words.\rSecond words.");
    const OVFontTable* fonts = OVFontTable::Instance();
    ASSERT_NE(fonts, nullptr);
    std::string other;
    for (int i = 0; i < fonts->GetCount() && other.empty(); ++i)
        if (fonts->GetAt(i)->mName != "Courier Orvane")
            other = fonts->GetAt(i)->mName;
    if (!other.empty())
        rich->GetRTText()->ApplyFontDesc(OVFontDesc::MakeFont(other), OVRangeSpec(0, 5), 0);
    auto empty = std::make_unique<OVRTDocument>(nullptr);

    const struct
    {
        const char* mName;
        OVDocument* mDocument;
        std::vector<std::string> mWords;
    } cases[] = {
        {"script", script.get(), {"INT. HALL - NIGHT", "NADIA", "Who left the light on?"}},
        {"rich text", rich.get(), {"First words.", "Second words."}},
        {"empty text", empty.get(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mName);
        const std::string rtf = RTFOf(*c.mDocument);
        const RTFReadBack read = ReadRTF(rtf);
        for (const int number : read.mNamed)
            EXPECT_EQ(read.mDeclared.count(number), 1u) << "\\f" << number << " in\n" << rtf;
        // A text with words names its default font in the header.
        if (!c.mWords.empty()) {
            EXPECT_EQ(rtf.find("\\deff"), std::string("{\\rtf1\\ansi").size()) << rtf;
        }
        for (const std::string& words : c.mWords)
            EXPECT_NE(read.mText.find(words), std::string::npos) << words << "\n" << read.mText;
    }
}
