/*
 * Prints a three-page script to a PDF file and checks what the target and its folder hold
 * afterwards. PrintTo builds a context for the target from the shared print spec and runs the
 * printer on it; its result tells whether the save succeeded. One test repeats this under injected
 * faults, the other looks at the order of the file calls in a save that succeeds.
 */
#include "FaultTableSupport.h"
#include "LPrintSpec.h"
#include "OMPrintSpec.h"
#include "OMScreenplayFont.h"
#include "OVColor.h"
#include "OVFileSpec.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVPDFFactory.h"
#include "OVPrintObject.h"
#include "OVPrintSpec.h"
#include "PrintingTestSupport.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Draws one line of text on each of its pages.
class NoLostWordPagePrinter : public OVPrintObject
{
public:
    NoLostWordPagePrinter(const OVPrintContext& context, int pages)
        : OVPrintObject(context, "Script.ovx"), mPages(pages)
    {}

protected:
    bool PrintPage(std::int32_t pageIndex) override
    {
        const OVFontSpec font("Courier Orvane", 12, 0, kColorBlack, kColorWhite, 0, 0);
        GetGraphics().DrawTextAt("FADE IN: page " + std::to_string(pageIndex + 1),
                                 OVGenericPoint<int>(72, 72), font);
        // True marks the last page: with mPages 3, indexes 0 and 1 give false and index 2 gives
        // true.
        return pageIndex + 1 >= mPages;
    }
    std::string GetDocumentName() override { return "Script"; }
    std::int32_t GetPageCount() override { return mPages; }

private:
    std::int32_t mPages;
};

} // namespace

// A script saved as PDF, with each file call failed in turn: the old PDF
// stays or the new one is whole.
class NoLostWordPDFTest : public DesktopPrintingTest
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }
    void SetUp() override
    {
        DesktopPrintingTest::SetUp();
        mSpec = OVPrintSpec(new OMPrintSpec(&mPrintInfo));
        mSpec.SetPaperSize(8.5, 11);
    }
    bool PrintTo(const std::string& target)
    {
        OVPrintContext context(OVPDFFactory::Instance()->NewPDFContext(mSpec, OVFileSpec(target)));
        NoLostWordPagePrinter printer(context, 3);
        return printer.Run();
    }
    static bool IsWholePDF(const std::string& bytes)
    {
        // The first end marker must start within the last nine bytes, so a cut file fails and so
        // does one with more data after the marker. In a file of 1000 bytes ending in the marker
        // and a newline it starts at 994, and 1004 > 1000 holds.
        return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF") != std::string::npos &&
               bytes.find("%%EOF") + 10 > bytes.size();
    }

    // Declared before mSpec, which is built on a pointer to it, so that it is destroyed after
    // mSpec.
    LPrintSpec mPrintInfo;
    OVPrintSpec mSpec;
};

TEST_F(NoLostWordPDFTest, APDFUnderEveryFaultKeepsTheOldFileOrIsWhole)
{
    const std::string target = mFolder / "Script.pdf";
    WriteWholeFile(target, "the old PDF");
    const std::set<std::string> names = FolderNames(mFolder.GetPath());
    WalkFaultPoints(
        "PDF", [&] { return PrintTo(target); },
        [&](bool saved, std::uint64_t, int) {
            if (saved) {
                EXPECT_TRUE(IsWholePDF(ReadWholeFile(target)));
            } else {
                EXPECT_EQ(ReadWholeFile(target), "the old PDF");
            }
            EXPECT_EQ(FolderNames(mFolder.GetPath()), names);
            // The next fault must again find the old file, even if this save replaced it.
            WriteWholeFile(target, "the old PDF");
        });
    // The check puts the old bytes back after each run it sees, so this holds only if the walk
    // ends with a complete save.
    EXPECT_TRUE(IsWholePDF(ReadWholeFile(target)));
}

TEST_F(NoLostWordPDFTest, APDFIsFlushedBeforeItsRenameAndTheFolderAfter)
{
    StFileCallFaults faults;
    faults.FailCall(0, 0);
    ASSERT_TRUE(PrintTo(mFolder / "Script.pdf"));
    ExpectDurableOrder(faults.GetCalls());
}
