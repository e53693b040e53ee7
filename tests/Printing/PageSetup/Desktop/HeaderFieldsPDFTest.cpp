/*
 * Drives the header and footer sheet of a script document, saves the script as a PDF and reads the
 * result back with pdfinfo and pdftotext. Each test builds a script, opens the sheet, inserts
 * fields through its buttons, accepts it with OK and then chooses Save as PDF with the save
 * panel's answer already arranged. The extracted page text is cut at a known body line, so that
 * the header or footer can be searched apart from the script. Without pdftotext the tests skip.
 */
#include "OMDocumentTypes.h"
#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OVElement.h"
#include "OVHeaderMgr.h"
#include "OVPageRangeSpec.h"
#include "OVPageRevisionIndexer.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVPrintingPrefs.h"
#include "OVRevisionMgr.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "PageSetupTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <locale>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Page 2 (index 1) shows the second set; the others none.
class SecondPageRevisionIndexer : public OVPageRevisionIndexer
{
public:
    // Construction makes this object the installed indexer and destruction leaves none installed,
    // so it has to stay in scope until the PDF is written. An indexer installed earlier is not put
    // back.
    SecondPageRevisionIndexer() { Install(this); }
    ~SecondPageRevisionIndexer() override { Install(nullptr); }
    // The page is zero-based and the result is an index into the revision sets: page 1 gives 1,
    // which the test below fills with "Pink"; -1 means no set.
    std::int32_t GetPageRevisionIndex(OVSPText&, std::int32_t page) override
    {
        return page == 1 ? 1 : -1;
    }
};

// Today as the date field shows it: the user's short form.
std::string ShortDateToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream text;
    // Naming the empty locale picks the user's own settings, and the constructor throws when the
    // environment names a locale that is not installed. The classic locale then supplies the form
    // of %x.
    try {
        text.imbue(std::locale(""));
    } catch (const std::runtime_error&) {
        text.imbue(std::locale::classic());
    }
    text << std::put_time(&local, "%x");
    return text.str();
}

} // namespace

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
    // Offset of the next paragraph, counting one character for each paragraph's end. A heading
    // such as "INT. ROOM 1 - DAY" has 17 characters, so its first action starts 18 further on; a
    // whole scene takes 18 + 10 * 16 + 20 * 17 = 518, which puts the headings at 0, 518, 1036 and
    // 1554.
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
    // The headings ascend, so the last one at or before the page's start wins. A page starting at
    // 700 would give "22", since 518 lies before it and 1036 after.
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (headings[i] <= pageTwo)
            sceneNumber = numbers[i];

    // Page 2 shows the second revision set.
    OVRevisionMgr& revisions = text.GetTextData().mRevisionMgr;
    std::vector<OVRevisionObject> sets(2);
    sets[0].SetName("Blue");
    sets[0].SetID(1);
    sets[1].SetName("Pink");
    sets[1].SetID(2);
    revisions.GetRevisions() = sets;
    const SecondPageRevisionIndexer indexer;

    OMHeaderSheetDialogController* sheet =
        OMHeaderSheet::Open(host.GetWindowWidget(), &document, &text, false);
    ASSERT_NE(sheet, nullptr);
    // "Scene # Collated Revisions Page #." in the header, "Date" in the
    // footer, which is switched on.
    OVQuireText& header = *sheet->GetDialog().GetHeaderCopy();
    OMHeaderFooterViewController& headerButtons = *sheet->GetHeaderController();
    // Everything goes in at offset 0, so the fields are entered in reverse. The first round turns
    // the default page field and "." into revisions, space, page; the second puts the scene and a
    // space ahead of that.
    for (const char* field : {"Collated Revisions", "Scene"}) {
        header.SetSelectionRange(OVRangeSpec(0, 0), false);
        header.ReplaceText(" ", kSelectionRangeSpec, false, false);
        header.SetSelectionRange(OVRangeSpec(0, 0), false);
        headerButtons.GetFieldButton(field)->click();
    }
    sheet->GetTabView()->setCurrentIndex(1);
    OVQuireText& footer = *sheet->GetDialog().GetFooterCopy();
    footer.SetSelectionRange(OVRangeSpec(0, 0), false);
    sheet->GetFooterController()->GetFieldButton("Date")->click();
    sheet->GetShowFooter()->click();
    sheet->GetOkButton()->click();
    Settle();

    OVPrintingPrefs::Instance().SetTitlePage(false);
    OVPrintingPrefs::Instance().Save();
    const std::string saved = mFolder / "fields.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    // A title page, when the file has one, comes first.
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + saved + "'");
    ASSERT_TRUE(std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)")));
    // Pages in the file beyond the text's own count must lie in front. With 0 of them the text's
    // second page is PDF page 2, with 1 it is page 3.
    const int first = std::stoi(match[1]) - text.GetPageCount(true);
    ASSERT_GE(first, 0);
    const std::string n = std::to_string(first + 2);
    const std::string page =
        RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + saved + "' -");
    // The header comes before the page's text, the footer after it.
    const std::string top = page.substr(0, page.find("Scene "));
    EXPECT_NE(top.find(sceneNumber), std::string::npos) << page;
    EXPECT_NE(top.find("Pink"), std::string::npos) << page;
    EXPECT_NE(top.find("2."), std::string::npos) << page;
    // Keeps the page from its last action line on, which leaves the footer as the only place for
    // the date. A page without an action line would make substr throw.
    const std::string bottom = page.substr(page.rfind("line "));
    EXPECT_NE(bottom.find(ShortDateToday()), std::string::npos) << page;
}

// Words typed and fields clicked in turn in the sheet's header print in the
// order they were entered.
TEST_F(PageSetupTest, AHeaderTypedAroundItsFieldsPrintsInTheOrderEntered)
{
    if (!HasTool("pdftotext"))
        GTEST_SKIP() << "poppler's tools are not installed";
    OMNSDocument& host = NewScript();
    OVSPDocument& document = *Script(host).GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    SetParagraphs(*document.GetScript(), {{OVElement::kActionType, "The lamp flickers."}});
    // Saving first gives the document the name lamp.ovx, which the File Name field is expected to
    // print.
    ASSERT_TRUE(host.SaveToURL(mFolder / "lamp.ovx", kNativeDocumentType,
                               OMNSDocument::SaveOperation::kSaveAs));

    OMHeaderSheetDialogController* sheet =
        OMHeaderSheet::Open(host.GetWindowWidget(), &document, &text, false);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ShowActive(*sheet));
    OMHeaderFooterViewController& buttons = *sheet->GetHeaderController();
    OMQuireTextView* view = buttons.GetTextController()->GetQuireTextView();
    ASSERT_NE(view, nullptr);
    OVQuireText& header = *sheet->GetDialog().GetHeaderCopy();
    view->setFocus();
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    for (std::int32_t left = header.GetTextLength(); left > 0; --left)
        QTest::keyClick(view, Qt::Key_Backspace);
    QTest::keyClicks(view, "Printed ");
    buttons.GetFieldButton("Date")->click();
    QTest::keyClicks(view, " from ");
    buttons.GetFieldButton("File Name")->click();
    sheet->GetTabView()->setCurrentIndex(2);
    // The script fills a single page, so its header prints only when the first page may show one.
    // The click is conditional because it would switch off a box that is already on.
    if (!sheet->GetShowHeaderFirstPage()->isChecked())
        sheet->GetShowHeaderFirstPage()->click();
    sheet->GetOkButton()->click();
    QApplication::processEvents();

    OVPrintingPrefs::Instance().SetTitlePage(false);
    OVPrintingPrefs::Instance().Save();
    const std::string saved = mFolder / "lamp.pdf";
    AnswerSavePanel(saved);
    ASSERT_TRUE(ChooseFileMenuItem(host.GetWindowWidget(), 0, "saveAsPDF:"));
    const std::string page = RunTool("pdftotext -layout -l 1 '" + saved + "' -");
    const std::string top = page.substr(0, page.find("The lamp"));
    EXPECT_NE(top.find("Printed " + ShortDateToday() + " from lamp.ovx"), std::string::npos)
        << page;
}
