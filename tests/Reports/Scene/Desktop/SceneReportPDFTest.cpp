/*
 * Prints a scene report to a PDF and checks the text that poppler's pdftotext extracts from it.
 * The fixture installs the printing classes with no printer and with a save panel that fails the
 * test if reached, and clears these hooks in its destructor. The test makes the report, puts a
 * runner in place of the print dialog, performs the menu item and then reads the pages one at a
 * time.
 */
#include "OMCommandRouting.h"
#include "OMPDFFactory.h"
#include "OMPrintFactory.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OMPrintingSetup.h"
#include "OMSavePanel.h"
#include "OVPDFFactory.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"
#include "OVPrintingPrefs.h"
#include "OVReportFactory.h"
#include "OVSceneReportPrefs.h"
#include "PrintingTestSupport.h"
#include "ReportTestSupport.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <regex>
#include <string>

// The scene report printed to a PDF file through the report window's
// File > Print, printing installed as the program installs it.
class SceneReportPDFTest : public ReportTest
{
protected:
    SceneReportPDFTest()
    {
        OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
        OMSavePanel::SetRunnerForTests([](QFileDialog&) {
            ADD_FAILURE() << "a save panel was about to open";
            return false;
        });
        OVPrintFactory::SetInstance(new OMPrintFactory);
        OVPDFFactory::SetInstance(new OMPDFFactory);
        // Defaults worked out before the new factories were set must not be used, so they are
        // dropped here, and again in the destructor for whatever runs next.
        OVPrintAreaImp::InvalidateDefaults();
        OMPrintingSetup::Install();
        OVPrintingPrefs::Instance().Clear();
        OVPrintingPrefs::Instance().Save();
    }
    ~SceneReportPDFTest() override
    {
        OVPrintingPrefs::Instance().Clear();
        OMPrintingSetup::Remove();
        OVPDFFactory::DeleteInstance();
        OVPrintAreaImp::InvalidateDefaults();
        OMSavePanel::SetRunnerForTests({});
        OMPrintSession::SetDialogRunner({});
        OMPrinterSession::SetPrinterSource({});
    }
    void SetUp() override
    {
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }

    static std::string PageText(const std::string& path, int page)
    {
        const std::string n = std::to_string(page);
        // -f and -l get the same number, so one page is read. -layout keeps the columns apart with
        // spaces, which the patterns below rely on, and "-" sends the text to standard output.
        return RunTool("pdftotext -layout -f " + n + " -l " + n + " '" + path + "' - 2>/dev/null");
    }
};

TEST_F(SceneReportPDFTest, TheHeaderStartsOnPageTwoAndTheDateIsOnEveryPage)
{
    Paragraphs paragraphs;
    for (int i = 1; i <= 40; ++i) {
        paragraphs.emplace_back(OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(i));
        paragraphs.emplace_back(OVElement::kActionType, "Line.");
    }
    OMNSDocument& host = OpenScript("Rooms.ovx", paragraphs);
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    {
        OVSceneReportPrefs prefs;
        ASSERT_NE(OVReportFactory::Instance()->RunReport(&SourceOf(host),
                                                         OVReportFactory::kSceneReport, &prefs),
                  nullptr);
    }
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);

    const std::string path = mFolder / "report.pdf";
    // Stands in for the user: it directs the output to a PDF file and accepts by returning true.
    // It holds path by reference, so it must not run after the test body ends.
    OMPrintSession::SetDialogRunner([&path](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(path));
        return true;
    });
    QAction print;
    print.setData(9);
    SetMenuItemAction(print, "printDocument:");
    ASSERT_TRUE(PerformMenuItem(print, made.front()->GetWindowWidget()));

    const std::string first = PageText(path, 1);
    const std::string second = PageText(path, 2);
    ASSERT_NE(second.find("INT. ROOM"), std::string::npos) << "the report has a second page";
    // The title is the body's on page 1 and the header's on page 2, with the
    // page number and the column headings.
    static const std::regex headerLine("ROOMS -- SCENE REPORT +[0-9]+\n");
    // Both searches give the same position when the title occurs no more than once.
    EXPECT_EQ(first.find("ROOMS -- SCENE REPORT"), first.rfind("ROOMS -- SCENE REPORT"));
    EXPECT_FALSE(std::regex_search(first, headerLine)) << first;
    // Pins the page break as well: page 2 begins with room 25, so rooms 1 to 24 belong on page 1.
    static const std::regex secondHeader(
        "^ROOMS -- SCENE REPORT +2\n\nHEADING +PAGE +LENGTH\n\nINT. ROOM 25 ");
    EXPECT_TRUE(std::regex_search(second, secondHeader)) << second;
    // The tool's output ends in a newline; the first eight characters are the date alone, as in
    // 03/09/25.
    const std::string date = RunTool("date +%m/%d/%y");
    EXPECT_NE(first.find(date.substr(0, 8)), std::string::npos) << first;
    EXPECT_NE(second.find(date.substr(0, 8)), std::string::npos) << second;
}
