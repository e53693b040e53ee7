#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OVElement.h"
#include "OVHeaderMgr.h"
#include "OVPageRangeSpec.h"
#include "OVPrintingPrefs.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "PageSetupTestSupport.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Fields put into the header through the sheet reach the pages of the PDF
// that Save as PDF writes.
TEST_F(PageSetupTest, HeaderFieldsFromTheSheetShowOnPageTwoOfThePDF)
{
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "poppler's tools are not installed";
    OMNSDocument& host = NewScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    OVScript& script = *document.GetScript();
    OVSPText& text = *document.GetSPText();
    std::vector<std::pair<int, std::string>> paragraphs;
    std::vector<std::int32_t> headings;
    std::int32_t offset = 0;
    for (int scene = 1; scene <= 4; ++scene) {
        headings.push_back(offset);
        const std::string heading = "INT. ROOM " + std::to_string(scene) + " - DAY";
        paragraphs.emplace_back(OVElement::kSceneHeadingType, heading);
        offset += static_cast<std::int32_t>(heading.size()) + 1;
        for (int line = 0; line < 30; ++line) {
            const std::string action =
                "Scene " + std::to_string(scene) + " line " + std::to_string(line) + ".";
            paragraphs.emplace_back(OVElement::kActionType, action);
            offset += static_cast<std::int32_t>(action.size()) + 1;
        }
    }
    SetParagraphs(script, paragraphs);
    const char* const numbers[] = {"11", "22", "33", "44"};
    for (std::size_t i = 0; i < headings.size(); ++i)
        text.GetTextData().mSceneNumberMgr.SetNumberString(0, numbers[i],
                                                           OVTextPosition(headings[i]));
    script.RebuildScenes();
    ASSERT_GE(text.GetPageCount(true), 3);
    // The scene in force at the top of page 2.
    const std::int32_t pageTwo = text.GetRange(OVPageRangeSpec(1)).mStart;
    std::string sceneNumber;
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (headings[i] <= pageTwo)
            sceneNumber = numbers[i];

    OMHeaderSheetDialogController* sheet =
        OMHeaderSheet::Open(host.GetWindowWidget(), &document, &text, false);
    ASSERT_NE(sheet, nullptr);
    OVQuireText& header = *sheet->GetDialog().GetHeaderCopy();
    header.SetSelectionRange(OVRangeSpec(0, 0), false);
    sheet->GetHeaderController()->GetFieldButton("Scene")->click();
    header.ReplaceText(" / ", kSelectionRangeSpec, false, false);
    sheet->GetOkButton()->click();
    Settle();

    OVPrintingPrefs::Instance().SetTitlePage(false);
    OVPrintingPrefs::Instance().Save();
    const std::string saved = mFolder / "fields.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    const std::string page = RunTool("pdftotext -layout -f 2 -l 2 '" + saved + "' -");
    // The header is the page's first line: the scene in force, " / ", the
    // page's label.
    const std::string first = page.substr(0, page.find("Scene "));
    EXPECT_NE(first.find(sceneNumber), std::string::npos) << page;
    EXPECT_NE(first.find("2."), std::string::npos) << page;
    EXPECT_NE(first.find("/"), std::string::npos) << page;
}
