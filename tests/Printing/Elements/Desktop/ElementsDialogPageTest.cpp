#include "OMEditElementsDialogController.h"
#include "OMInchStepper.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "PrintDocumentTestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

// The left edge of the word's first box in the file, in points; -1 when no
// page has the word.
double WordLeft(const std::string& pdf, const std::string& word)
{
    const std::string boxes = RunTool("pdftotext -bbox '" + pdf + "' -");
    const std::regex box("<word xMin=\"([0-9.]+)\"[^>]*>" + word + "</word>");
    std::smatch match;
    return std::regex_search(boxes, match, box) ? std::stod(match[1]) : -1.0;
}

// What the writer sees on the page: an element's indent changed in the
// Elements window moves its paragraphs in the PDF the program writes.
class ElementsDialogPage : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }
    ~ElementsDialogPage() override { OMEditElementsDialogController::SetRunnerForTests({}); }
};

TEST_F(ElementsDialogPage, AnIndentSetInTheElementsWindowMovesTheActionOnThePage)
{
    OMNSDocument& host = NewScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    SetParagraphs(*document.GetScript(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                          {OVElement::kActionType, "Raindrops race."}});
    const std::string before = mFolder / "before.pdf";
    AnswerSavePanel(before);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    const double left = WordLeft(before, "Raindrops");
    ASSERT_GT(left, 0.0);

    OMEditElementsDialogController::SetRunnerForTests([](OMEditElementsDialogController& window) {
        window.GetElementView()->setCurrentRow(2);
        // Eight steps of an eighth: one inch further right.
        window.GetLeftStepper()->stepBy(8);
        QTest::mouseClick(window.GetOkButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(OMEditElementsDialogController::DoElementsDialog(document));
    const std::string after = mFolder / "after.pdf";
    AnswerSavePanel(after);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    EXPECT_NEAR(WordLeft(after, "Raindrops"), left + 72.0, 0.5);
    // The heading stays where it was.
    EXPECT_NEAR(WordLeft(after, "INT."), WordLeft(before, "INT."), 0.5);
}

} // namespace
