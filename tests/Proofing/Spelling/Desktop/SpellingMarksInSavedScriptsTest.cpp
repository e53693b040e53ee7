#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFontDesc.h"
#include "OVIDataStream.h"
#include "OVIgnoreUncapInParentheticals.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVSPAutoSpellChecker.h"
#include "OVSPDocument.h"
#include "OVSpellCheckProcessor.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "ScriptSpellingTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A word the spell checker marks is shown marked, but what is saved is the
// script as the writer typed it: the same script saves to the same bytes
// with spelling on or off, in both formats, and reopens unmarked.
class SpellingMarksInSavedScriptsTest : public ScriptSpellingTest
{
protected:
    SpellingMarksInSavedScriptsTest()
    {
        OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    }
    ~SpellingMarksInSavedScriptsTest() override { OVXMLDocumentRoad::Install(nullptr); }

    static std::unique_ptr<OVSPDocument> NewScript()
    {
        auto document = std::make_unique<OVSPDocument>(nullptr);
        SetParagraphs(*document->GetScript(),
                      {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                       {OVElement::kActionType, "Mary stirs the suop and tastes it twcie."},
                       {OVElement::kCharacterType, "MARY"},
                       {OVElement::kDialogueType, "It is nevr enough, never."},
                       {OVElement::kActionType, "Bob laughs."}});
        // One word bold, so that a saved run of its own stays one.
        document->GetSPText()->ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(19, 23), 0);
        return document;
    }

    // The script's idle spell checker, as its window runs it, over the
    // whole text.
    static void CheckSpelling(OVSPText& text)
    {
        auto manager =
            std::make_shared<OVQuireTextSpellMgr>(&text, new OVIgnoreUncapInParentheticals(&text));
        OVSPAutoSpellChecker checker(&text, manager);
        checker.SetVisibleOnly(false);
        for (int passes = 0; !checker.GetActiveRegion().empty() && passes < 100; ++passes)
            checker.Process(checker.GetChunkSize());
    }

    // The text of each style run marked misspelled.
    static std::vector<std::string> MarkedWords(OVSPText& text)
    {
        std::vector<std::pair<int, int>> ranges;
        {
            OVQuireParagraphIterator runs(text, OVRangeSpec(0, text.GetTextLength()), 0);
            while (quire_style_walker* record = runs.Next()) {
                const OVQuireParagraph run(record);
                if (run.GetAdornmentStyle() == OVSpellCheckProcessor::kMisspelledAdornment &&
                    run.GetEnd() > run.GetStart())
                    ranges.emplace_back(run.GetStart(), run.GetEnd());
            }
        }
        std::vector<std::string> words;
        for (const auto& [start, end] : ranges)
            words.push_back(text.GetText(OVRangeSpec(start, end), false, false));
        return words;
    }

    // The style runs of the text, as (start, end) pairs.
    static std::vector<std::pair<int, int>> Runs(OVSPText& text)
    {
        std::vector<std::pair<int, int>> runs;
        OVQuireParagraphIterator walk(text, OVRangeSpec(0, text.GetTextLength()), 0);
        while (quire_style_walker* record = walk.Next()) {
            const OVQuireParagraph run(record);
            runs.emplace_back(run.GetStart(), run.GetEnd());
        }
        return runs;
    }

    static std::string XMLOf(OVSPDocument& document)
    {
        return OVXMLDocumentRoad::Get()->WriteToString(document);
    }

    static Bytes ImageOf(OVSPDocument& document)
    {
        OVMemObject memory(0, 4096);
        {
            OVODataStream stream(memory);
            document.Write(stream);
        }
        return BytesOf(memory);
    }

    static std::unique_ptr<OVSPDocument> ReadImage(const Bytes& image)
    {
        OVMemObject memory(0, 4096);
        memory.Write(image.data(), static_cast<std::int32_t>(image.size()));
        memory.SetPosition(0);
        auto document = std::make_unique<OVSPDocument>(nullptr);
        OVIDataStream stream(memory);
        document->Read(stream);
        return document;
    }

    std::unique_ptr<OVSPDocument> ReadXML(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(mFolder / name, bytes);
        auto document = std::make_unique<OVSPDocument>(nullptr);
        EXPECT_TRUE(document->OpenXMLFile(OVFile(OVFileSpec(mFolder / name))));
        return document;
    }
};

TEST_F(SpellingMarksInSavedScriptsTest, AScriptSavesAlikeWithSpellingOnOrOffInBothFormats)
{
    const std::unique_ptr<OVSPDocument> checked = NewScript();
    const std::unique_ptr<OVSPDocument> unchecked = NewScript();
    OVSPText& text = *checked->GetSPText();
    CheckSpelling(text);
    const std::vector<std::string> marked{"suop", "twcie", "nevr"};
    ASSERT_EQ(MarkedWords(text), marked);
    const std::vector<std::pair<int, int>> plain = Runs(*unchecked->GetSPText());
    ASSERT_GT(Runs(text).size(), plain.size());

    const std::string xml = XMLOf(*checked);
    EXPECT_EQ(xml, XMLOf(*unchecked));
    EXPECT_EQ(xml.find("AdornmentStyle=\"-1\""), std::string::npos);
    const Bytes image = ImageOf(*checked);
    ImageOf(*unchecked);
    // The marks are still shown after the saves, and the script saves as
    // the other does after the same saves.
    EXPECT_EQ(MarkedWords(text), marked);
    EXPECT_EQ(Runs(text).size(), plain.size() + 2 * marked.size());
    EXPECT_EQ(XMLOf(*checked), XMLOf(*unchecked));

    // Reopened, each file holds the style runs of the script never
    // checked, and no mark.
    std::vector<std::pair<std::string, std::unique_ptr<OVSPDocument>>> files;
    files.emplace_back("ovx", ReadXML("marked.ovx", xml));
    files.emplace_back("ovr", ReadImage(image));
    for (const auto& [name, reopened] : files) {
        SCOPED_TRACE(name);
        ASSERT_NE(reopened, nullptr);
        OVSPText& read = *reopened->GetSPText();
        EXPECT_EQ(read.GetText(OVRangeSpec(0, read.GetTextLength()), false, false),
                  text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false));
        EXPECT_EQ(Runs(read), plain);
        EXPECT_TRUE(MarkedWords(read).empty());
    }
}

// A file an earlier version saved with a mark in it still opens, its word
// marked as it was stored; saved again, in either format, it holds no mark.
TEST_F(SpellingMarksInSavedScriptsTest, AnOlderFileWithAMarkOpensAndSavesWithout)
{
    const std::unique_ptr<OVSPDocument> plain = NewScript();
    const std::string xml = XMLOf(*plain);
    std::string older = xml;
    const std::string run = "<Text> stirs the suop and tastes it twcie.</Text>";
    const std::size_t at = older.find(run);
    ASSERT_NE(at, std::string::npos) << xml;
    older.replace(at, run.size(),
                  "<Text> stirs the </Text><Text Font=\"Courier Orvane\" Size=\"12\" Style=\"\" "
                  "Color=\"#000000000000\" Background=\"#FFFFFFFFFFFF\" RevisionID=\"0\" "
                  "AdornmentStyle=\"-1\">suop</Text><Text> and tastes it twcie.</Text>");

    const std::unique_ptr<OVSPDocument> reopened = ReadXML("older.ovx", older);
    ASSERT_NE(reopened, nullptr);
    OVSPText& read = *reopened->GetSPText();
    OVSPText& original = *plain->GetSPText();
    EXPECT_EQ(read.GetText(OVRangeSpec(0, read.GetTextLength()), false, false),
              original.GetText(OVRangeSpec(0, original.GetTextLength()), false, false));
    EXPECT_EQ(MarkedWords(read), std::vector<std::string>{"suop"});

    const std::string again = XMLOf(*reopened);
    EXPECT_EQ(again.find("AdornmentStyle=\"-1\""), std::string::npos);
    EXPECT_NE(again.find(run), std::string::npos);
    const std::unique_ptr<OVSPDocument> fromImage = ReadImage(ImageOf(*reopened));
    EXPECT_TRUE(MarkedWords(*fromImage->GetSPText()).empty());
    EXPECT_EQ(Runs(*fromImage->GetSPText()), Runs(original));
}

} // namespace
