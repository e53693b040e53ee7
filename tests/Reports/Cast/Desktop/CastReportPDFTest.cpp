/*
 * Runs the cast report on a fixture script, prints the resulting document to a PDF through the
 * print command, and measures where the words land on the first page. The fixture class installs
 * the print and PDF factories and keeps dialogs from waiting for a user, then undoes this in its
 * destructor. The test reads the page back with pdftotext, turns its output into placed words,
 * gathers these into two heading rows and a data row, and compares their edges.
 */
#include "OMCommandRouting.h"
#include "OMPDFFactory.h"
#include "OMPrintFactory.h"
#include "OMPrintSession.h"
#include "OMPrinterSession.h"
#include "OMPrintingSetup.h"
#include "OMSavePanel.h"
#include "OVCastReportPrefs.h"
#include "OVPDFFactory.h"
#include "OVPrintAreaImp.h"
#include "OVPrintFactory.h"
#include "OVPrintingPrefs.h"
#include "OVReportFactory.h"
#include "PrintingTestSupport.h"
#include "ReportTestSupport.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

// A word of a page as poppler places it.
struct PlacedWord
{
    std::string mText;
    double mLeft;
    double mRight;
    double mTop;
};

std::vector<PlacedWord> PlacedWords(const std::string& bbox)
{
    // The groups are xMin, yMin, xMax and the text, in that order; yMax is matched but not
    // captured. So the third group becomes mRight and the second mTop when a word is built.
    static const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                 "yMax=\"[0-9.]+\">([^<]*)</word>");
    std::vector<PlacedWord> words;
    for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({(*it)[4].str(), std::atof((*it)[1].str().c_str()),
                         std::atof((*it)[3].str().c_str()), std::atof((*it)[2].str().c_str())});
    return words;
}

} // namespace

// The cast report printed to a PDF file through the report window's
// File > Print: what a writer sees on paper.
class CastReportPDFTest : public ReportTest
{
protected:
    CastReportPDFTest()
    {
        // A default QPrinterInfo names no printer, so the session is not handed one of the
        // machine's own.
        OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
        OMSavePanel::SetRunnerForTests([](QFileDialog&) {
            ADD_FAILURE() << "a save panel was about to open";
            return false;
        });
        OVPrintFactory::SetInstance(new OMPrintFactory);
        OVPDFFactory::SetInstance(new OMPDFFactory);
        OVPrintAreaImp::InvalidateDefaults();
        OMPrintingSetup::Install();
        // The cleared settings are saved too, so that choices left in the store do not shape the
        // print.
        OVPrintingPrefs::Instance().Clear();
        OVPrintingPrefs::Instance().Save();
    }
    ~CastReportPDFTest() override
    {
        OVPrintingPrefs::Instance().Clear();
        OMPrintingSetup::Remove();
        OVPDFFactory::DeleteInstance();
        OVPrintAreaImp::InvalidateDefaults();
        // An empty function takes the runner out again. The print dialog's runner must go as well,
        // because it holds a reference to a local of the test body.
        OMSavePanel::SetRunnerForTests({});
        OMPrintSession::SetDialogRunner({});
        OMPrinterSession::SetPrinterSource({});
    }
    void SetUp() override
    {
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }
};

// Both heading rows end each column's title at the column's right edge,
// where its numbers end too, the underlined second row as well.
TEST_F(CastReportPDFTest, BothHeadingRowsEndAtTheirColumnsRightEdges)
{
    OMNSDocument& host = OpenFixture(false, "Pilot.ovx");
    const std::vector<OMNSDocument*> before = OMDocumentController::Instance()->GetDocuments();
    {
        OVCastReportPrefs prefs;
        ASSERT_NE(OVReportFactory::Instance()->RunReport(&SourceOf(host),
                                                         OVReportFactory::kCastReport, &prefs),
                  nullptr);
    }
    const std::vector<OMNSDocument*> made = NewDocuments(before);
    ASSERT_EQ(made.size(), 1u);
    const std::string path = mFolder / "cast.pdf";
    OMPrintSession::SetDialogRunner([&path](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(QString::fromStdString(path));
        return true;
    });
    QAction print;
    print.setData(9);
    SetMenuItemAction(print, "printDocument:");
    ASSERT_TRUE(PerformMenuItem(print, made.front()->GetWindowWidget()));

    const std::string bbox = RunTool("pdftotext -bbox -f 1 -l 1 '" + path + "' - 2>/dev/null");
    const std::vector<PlacedWord> words = PlacedWords(bbox);
    // Row 1: Total Speaking Non-Speaking Total; row 2: Character Speeches
    // Scenes Scenes Scenes; then JOHN's row.
    std::vector<const PlacedWord*> row1, row2, john;
    // The word "Character" opens row 2, and following words join it while their tops lie within 2
    // units of its own, up to five. JOHN's row is gathered the same way. The pointers stay good
    // because the vector of words is not changed after this.
    for (const PlacedWord& word : words) {
        if (word.mText == "Character")
            row2.push_back(&word);
        else if (!row2.empty() && row2.size() < 5 && std::abs(word.mTop - row2[0]->mTop) < 2)
            row2.push_back(&word);
        else if (word.mText == "JOHN")
            john.push_back(&word);
        else if (!john.empty() && john.size() < 5 && std::abs(word.mTop - john[0]->mTop) < 2)
            john.push_back(&word);
    }
    // Row 1 stands above row 2, so it needs a second pass once row 2's top is known. With that top
    // at 130, words with tops between 100 and 128 count.
    for (const PlacedWord& word : words)
        if (row2.size() == 5 && word.mTop < row2[0]->mTop - 2 && word.mTop > row2[0]->mTop - 30 &&
            row1.size() < 4)
            row1.push_back(&word);
    ASSERT_EQ(row1.size(), 4u) << bbox;
    ASSERT_EQ(row2.size(), 5u) << bbox;
    ASSERT_EQ(john.size(), 5u) << bbox;
    // Row 1 has no word over the names, so its index runs one behind: row1[0] is compared with
    // john[1], and so is row2[1].
    for (int column = 0; column < 4; ++column) {
        SCOPED_TRACE(row2[column + 1]->mText);
        EXPECT_NEAR(row1[column]->mRight, john[column + 1]->mRight, 1.0);
        EXPECT_NEAR(row2[column + 1]->mRight, john[column + 1]->mRight, 1.0);
    }
    // The names start at the left indent in both rows.
    EXPECT_NEAR(row2[0]->mLeft, john[0]->mLeft, 1.0);
}
