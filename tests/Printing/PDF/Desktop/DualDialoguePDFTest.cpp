/*
 * Saves a script with a dual dialogue block as PDF, turns the PDF back into text with pdftotext,
 * and checks that each word of both speeches, the two names and the action after them is there.
 * ScriptWithBlock builds the document, PDFText saves and reads it, and WordsOf cuts expected and
 * printed text in the same way so that they can be compared.
 */
#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPText.h"
#include "OVSaveAsFormat.h"
#include "OVTextPosition.h"
#include "PrintDocumentTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Speeches of words found nowhere else on the page, long enough to wrap over
// several lines of a column.
const std::string kLeftSpeech = "Alpha bravo charlie delta echo foxtrot golf hotel india "
                                "juliet kilo lima mike november oscar papa.";
const std::string kRightSpeech = "Then we never go down. I like it up here where quebec "
                                 "romeo sierra tango uniform victor whiskey xray yankee zulu.";

// Words are split at white space only, so punctuation stays attached: "papa." is looked up with
// its full stop. Line breaks and column order make no difference, but a word broken across two
// lines would count as missing.
std::set<std::string> WordsOf(const std::string& text)
{
    std::set<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.insert(word);
    return words;
}

} // namespace

// A script whose dual dialogue is saved as PDF and read back through poppler:
// both columns print every line they show on screen.
class DualDialoguePDFTest : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's pdftotext is not installed";
    }

    // The two speeches as one block, followed by an action.
    OVSPDocument& ScriptWithBlock()
    {
        OVSPDocument& document = *Script(NewScript()).GetQuireDocument();
        SetParagraphs(*document.GetScript(), {{OVElement::kSceneHeadingType, "INT. ROOF - DAY"},
                                              {OVElement::kCharacterType, "BOB"},
                                              {OVElement::kDialogueType, kLeftSpeech},
                                              {OVElement::kCharacterType, "ANN"},
                                              {OVElement::kDialogueType, kRightSpeech},
                                              {OVElement::kActionType, "They stay."}});
        OVSPText& text = *document.GetSPText();
        mItem = text.GetParagraphRange(0).mEnd;
        // Inserting at the start of BOB's paragraph must leave the block at that same offset,
        // where the text then holds a dual dialogue item.
        EXPECT_EQ(text.InsertDualDialogue(OVTextPosition(mItem)), mItem);
        EXPECT_EQ(text.GetEmbeddedRefAt(mItem).GetType(), OVEmbeddedRef::kDualDialogue);
        return document;
    }

    // Returns the text of the PDF, or an empty string when no PDF format can be made. The early
    // return is needed because EXPECT_TRUE does not stop the function, and format is dereferenced
    // below.
    std::string PDFText(OVSPDocument& document, const std::string& name)
    {
        const std::optional<OVSaveAsFormat> format =
            OVSPDocumentHandoffs::CreatePDFFormat(document);
        EXPECT_TRUE(format.has_value());
        if (!format)
            return {};
        const std::string pdf = mFolder / name;
        format->Save(&document, OVFileSpec(pdf), false);
        // The lone dash makes pdftotext write to standard output, and the quotes keep a path with
        // spaces in one piece.
        return RunTool("pdftotext '" + pdf + "' - 2>/dev/null");
    }

    std::int32_t mItem = 0;
};

TEST_F(DualDialoguePDFTest, EveryLineOfBothColumnsIsInThePDF)
{
    OVSPDocument& document = ScriptWithBlock();
    const std::string text = PDFText(document, "dual.pdf");
    // A set holds a word once at most, so the count below is 1 for printed and 0 for missing.
    const std::set<std::string> printed = WordsOf(text);
    for (const std::string& speech : {std::string("BOB ANN They stay."), kLeftSpeech, kRightSpeech})
        for (const std::string& word : WordsOf(speech))
            EXPECT_EQ(printed.count(word), 1u) << word << " is missing from\n" << text;
}
