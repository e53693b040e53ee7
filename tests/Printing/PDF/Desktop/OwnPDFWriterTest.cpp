/*
 * Saves one script as PDF through two writers and uses poppler's tools to check that the results
 * agree. Each save switches the session's writer, exports, and switches back, so the own writer is
 * in force between saves. The test then compares page counts, extracted text and rendered pages,
 * with Qt's file as the reference. Rendered pages are judged by counting pixels in grey, with a
 * tolerance that grows with the ink on the page.
 */
#include "OMDocumentController.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVSaveAsFormat.h"
#include "PrintDocumentTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

namespace {

// Gives 0 when pdfinfo prints no page count, as for a file it can't read, since its error output
// is dropped.
int PagesOfOwnWriterTest(const std::string& path)
{
    std::smatch match;
    const std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
    static const std::regex pages("Pages:\\s+([0-9]+)");
    return std::regex_search(info, match, pages) ? std::stoi(match[1]) : 0;
}

// The pixels of two pictures of a page that differ by more than
// antialiasing does, and the pixels that have ink in either.
struct OwnWriterPageDifference
{
    int differing = 0;
    int inked = 0;
};

OwnWriterPageDifference ComparedPages(const QImage& a, const QImage& b)
{
    OwnWriterPageDifference out;
    const QImage left = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage right = b.convertToFormat(QImage::Format_Grayscale8);
    if (left.size() != right.size()) {
        // With unequal sizes the whole of the first picture counts as differing and inked stays 0,
        // so the test's allowance is only 10 pixels.
        out.differing = left.width() * left.height();
        return out;
    }
    for (int y = 0; y < left.height(); ++y) {
        const uchar* l = left.constScanLine(y);
        const uchar* r = right.constScanLine(y);
        for (int x = 0; x < left.width(); ++x) {
            // Two values of 200 or more are at most 55 apart, so a differing pixel is also an
            // inked one. 255 against 180 is ink but no difference; 255 against 100 is both.
            if (l[x] < 200 || r[x] < 200)
                ++out.inked;
            if (std::abs(l[x] - r[x]) > 96)
                ++out.differing;
        }
    }
    return out;
}

} // namespace

// Save as PDF writes its own file: the text of each run in the font it is
// drawn in, the font embedded once. Qt's writer stays for comparison.
class PrintPDFOwnWriterTest : public PrintDocumentTest
{
protected:
    void SetUp() override
    {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext") || !HasTool("pdftoppm"))
            GTEST_SKIP() << "poppler's tools are not installed";
    }
    void TearDown() override { OMPrinterSession::SetOwnPdfWriter(true); }

    void SaveAsPDF(OVSPDocument& document, const std::string& path, bool own)
    {
        OMPrinterSession::SetOwnPdfWriter(own);
        OVSaveAsFormat(new OVSPToPDFExportObject(true)).Save(&document, OVFileSpec(path), false);
        OMPrinterSession::SetOwnPdfWriter(true);
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
    }
};

// The tutorial script, with its title page, saved by both writers: the same
// pages, the same text read back, the same pictures at 60 dpi but for
// antialiasing, and a file poppler reads without a complaint.
TEST_F(PrintPDFOwnWriterTest, TheTutorialScriptReadsAndLooksAsQtsWriterMadeIt)
{
    const std::filesystem::path sample = std::filesystem::path(ORVANE_SHIPPED_RESOURCES_DIR) /
                                         "Data" / "Tutorial" / "Vizarara - Script.ovxt";
    // The script is opened from a copy in the test's folder, which leaves the shipped sample out
    // of it.
    const std::filesystem::path copy = mFolder / "Vizarara.ovx";
    std::filesystem::copy_file(sample, copy);
    OMNSDocument* host = OMDocumentController::Instance()->OpenDocument(copy.string());
    ASSERT_NE(host, nullptr);
    OVSPDocument& document = *Script(*host).GetQuireDocument();
    document.GetSPText()->GetPageCount(true);

    const std::string own = mFolder / "own.pdf";
    const std::string qt = mFolder / "qt.pdf";
    SaveAsPDF(document, own, true);
    SaveAsPDF(document, qt, false);

    // The order of the redirections matters: errors go to the captured output first, then the
    // normal output is dropped, so only complaints are compared with "".
    EXPECT_EQ(RunTool("pdfinfo '" + own + "' 2>&1 >/dev/null"), "");
    EXPECT_EQ(RunTool("pdftotext '" + own + "' /dev/null 2>&1"), "");
    const int pages = PagesOfOwnWriterTest(qt);
    // Also catches a count of 0 from an unreadable file, which two bad files would otherwise agree
    // on.
    ASSERT_GE(pages, 2);
    EXPECT_EQ(PagesOfOwnWriterTest(own), pages);
    for (const std::string options : {"", "-layout "}) {
        SCOPED_TRACE(options);
        const std::string ownText = RunTool("pdftotext " + options + "'" + own + "' -");
        EXPECT_FALSE(ownText.empty());
        EXPECT_EQ(ownText, RunTool("pdftotext " + options + "'" + qt + "' -"));
    }

    RunTool("pdftoppm -png -r 60 '" + own + "' '" + std::string(mFolder / "own") + "'");
    RunTool("pdftoppm -png -r 60 '" + qt + "' '" + std::string(mFolder / "qt") + "'");
    const int digits = pages >= 100 ? 3 : pages >= 10 ? 2 : 1;
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        std::string number = std::to_string(page);
        // pdftoppm pads page numbers to the width of the last one: of 12 pages, page 3 is
        // "own-03.png" and page 12 gets no zero.
        number.insert(
            0, static_cast<std::size_t>(digits) - std::min<std::size_t>(number.size(), digits),
            '0');
        const QImage ownPage(QString::fromStdString(mFolder / ("own-" + number + ".png")));
        const QImage qtPage(QString::fromStdString(mFolder / ("qt-" + number + ".png")));
        ASSERT_FALSE(ownPage.isNull());
        ASSERT_FALSE(qtPage.isNull());
        const OwnWriterPageDifference difference = ComparedPages(ownPage, qtPage);
        // One inked pixel in fifty may differ, plus ten so that a nearly blank page has some room:
        // 5000 inked pixels allow 110.
        EXPECT_LE(difference.differing, difference.inked / 50 + 10)
            << difference.differing << " of " << difference.inked << " inked pixels differ";
    }
}
