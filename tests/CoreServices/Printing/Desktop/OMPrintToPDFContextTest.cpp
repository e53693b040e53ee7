/*
 * Writes PDFs through a print context and checks the file, its folder and the print record after
 * good, failed and abandoned jobs. A job begins a document, draws pages and ends it; the target
 * path changes only when the outermost end succeeds, so until then an old file stays as it was.
 * Making the context opens a file session on the record, and destroying it closes that session,
 * which is why many tests keep the context in an inner scope. Tests that look inside the PDF use
 * poppler's tools and are skipped without them.
 */
#include "OMPrintToPDFContext.h"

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
#include "StFakeDialogFactory.h"
#include "StFileSizeLimit.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Draws one line of text on each page; mThrowAt makes that page throw.
class TextPrinter : public OVPrintObject
{
public:
    TextPrinter(const OVPrintContext& context, std::vector<std::string> pages)
        : OVPrintObject(context, "Script.ovx"), mPages(std::move(pages))
    {}

    // Counted from 0, like the page index; -1 matches no page.
    int mThrowAt = -1;

protected:
    bool PrintPage(std::int32_t pageIndex) override
    {
        if (pageIndex == mThrowAt)
            throw std::runtime_error("page failed");
        // The font must be known to Qt by this name, which is what registering the fonts in
        // SetUpTestSuite is for.
        const OVFontSpec font("Courier Orvane", 12, 0, kColorBlack, kColorWhite, 0, 0);
        GetGraphics().DrawTextAt(mPages.at(static_cast<std::size_t>(pageIndex)),
                                 OVGenericPoint<int>(72, 72), font);
        // True on the last page: with two pages, index 0 gives 1 >= 2, false, and index 1 gives 2
        // >= 2, true. An empty list never gets here, since at() throws first.
        return pageIndex + 1 >= static_cast<std::int32_t>(mPages.size());
    }
    // The PDF carries this name as its title, which the pdfinfo check looks for.
    std::string GetDocumentName() override { return "Script"; }
    std::int32_t GetPageCount() override { return static_cast<std::int32_t>(mPages.size()); }

private:
    std::vector<std::string> mPages;
};

class OMPrintToPDFContextTest : public DesktopPrintingTest
{
protected:
    // Runs once before the first test of the suite. The variable names the built fonts' folder
    // only while they are registered, then is removed so that later code in the process does not
    // see it.
    static void SetUpTestSuite()
    {
        qputenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR);
        OMScreenplayFont::Register();
        qunsetenv("ORVANE_FONTS_DIR");
    }

    void SetUp() override
    {
        DesktopPrintingTest::SetUp();
        // The factories are installed by the base SetUp, which also makes the folder, so it has to
        // run before the rest.
        mSpec = OVPrintSpec(new OMPrintSpec(&mPrintInfo));
        mSpec.SetPaperSize(8.5, 11);
        mTarget = mFolder / "Script.pdf";
    }

    // Each call makes a new context for the same target on the same record.
    OVPrintContext NewContext()
    {
        return OVPrintContext(OVPDFFactory::Instance()->NewPDFContext(mSpec, OVFileSpec(mTarget)));
    }

    // The names in the target's folder.
    std::vector<std::string> FolderContents() const
    {
        // A directory is listed in no set order and without its subfolders, so the tests compare
        // only with an empty list or a single name.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mFolder.GetPath()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Declared before the spec that points to it, so it is destroyed after the spec.
    LPrintSpec mPrintInfo;
    OVPrintSpec mSpec;
    std::string mTarget;
};

TEST_F(OMPrintToPDFContextTest, TwoPagesOfTextMakeATwoPageLetterPDF)
{
    if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    {
        OVPrintContext context = NewContext();
        EXPECT_TRUE(context.IsPreviewOrFile());
        TextPrinter printer(context, {"FADE IN: first page", "FADE OUT: second page"});
        EXPECT_TRUE(printer.Run());
    }
    ASSERT_TRUE(PathExists(mTarget));
    const std::string info = RunTool("pdfinfo '" + mTarget + "'");
    // The spacing is pdfinfo's own column layout and has to match exactly.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       612 x 792 pts"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           Script\n"), std::string::npos) << info;
    const std::string text = RunTool("pdftotext -layout '" + mTarget + "' -");
    const auto first = text.find("FADE IN: first page");
    // pdftotext ends each page with a form feed, so one between the two texts shows that they are
    // on different pages. If it were missing, npos would fail the second comparison.
    const auto pageBreak = text.find('\f');
    const auto second = text.find("FADE OUT: second page");
    EXPECT_NE(first, std::string::npos) << text;
    EXPECT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, pageBreak);
    EXPECT_LT(pageBreak, second);
    // Drawn at (72, 72) in points from the sheet's corner; a reader puts
    // the top of the word a tenth of a point either way, by the font's
    // ascent as the file gives it.
    const std::string boxes = RunTool("pdftotext -f 1 -l 1 -bbox '" + mTarget + "' -");
    // The match keeps iterators into boxes, so that string must outlive it and stay unchanged.
    std::smatch corner;
    ASSERT_TRUE(
        std::regex_search(boxes, corner, std::regex("xMin=\"72.000000\" yMin=\"([0-9.]+)\"")))
        << boxes;
    EXPECT_NEAR(std::stod(corner[1]), 72.0, 0.1) << boxes;
}

TEST_F(OMPrintToPDFContextTest, TheFileAppearsWhenTheJobEnds)
{
    // Recognisable old contents show whether the target was touched before the job ended.
    WriteWholeFile(mTarget, "old contents");
    std::string written;
    {
        OVPrintContext context = NewContext();
        ASSERT_TRUE(context.BeginDocument("Script"));
        context.BeginPage();
        context.EndPage();
        // A page is already finished here, yet the target still holds the old file.
        EXPECT_EQ(ReadWholeFile(mTarget), "old contents");
        EXPECT_TRUE(context.EndDocument());
        written = ReadWholeFile(mTarget);
        EXPECT_EQ(written.substr(0, 5), "%PDF-");
        // Only the target is left in the folder, with no working file beside it, while the context
        // still exists.
        EXPECT_EQ(FolderContents(), std::vector<std::string>{"Script.pdf"});

        // The finished file takes no more runs.
        EXPECT_FALSE(context.BeginDocument("Script"));
        EXPECT_FALSE(context.EndDocument());
        TextPrinter late(context, {"late"});
        EXPECT_FALSE(late.Run());
    }
    // Neither the refused runs nor the context's destructor changed the finished file.
    EXPECT_EQ(ReadWholeFile(mTarget), written);
}

TEST_F(OMPrintToPDFContextTest, ASecondBeginJoinsTheDocumentAlreadyBegun)
{
    if (!HasTool("pdfinfo"))
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    {
        OVPrintContext context = NewContext();
        // The caller holds the document open over both runs.
        ASSERT_TRUE(context.BeginDocument("Script"));
        TextPrinter title(context, {"TITLE"});
        TextPrinter script(context, {"page one", "page two"});
        // Each Print begins and ends the document inside the caller's own begin and end, so
        // neither of these ends finishes the file. One page and then two make the three counted
        // below.
        EXPECT_TRUE(title.Print());
        EXPECT_TRUE(script.Print());
        EXPECT_FALSE(PathExists(mTarget)) << "finished before the last run ended";
        EXPECT_TRUE(context.EndDocument());
    }
    const std::string info = RunTool("pdfinfo '" + mTarget + "'");
    EXPECT_NE(info.find("Pages:           3\n"), std::string::npos) << info;
}

TEST_F(OMPrintToPDFContextTest, AFailedFinalWriteIsReportedAndLeavesTheTargetAsItWas)
{
    // A limit far below the size of the PDF: the pages and the font cannot
    // be written out, as on a full disk.
    for (const bool targetExisted : {true, false}) {
        // The first round starts with an old file that must survive. The second removes it, so
        // that a failed write must leave the folder empty.
        SCOPED_TRACE(targetExisted);
        if (targetExisted)
            WriteWholeFile(mTarget, "old contents");
        else
            std::filesystem::remove(mTarget);
        OVPrintContext context = NewContext();
        TextPrinter printer(context, {"FADE IN: first page", "FADE OUT: second page"});
        bool printed = true;
        {
            // The limit of 1024 bytes holds only while the job runs and is lifted before the
            // checks read files.
            StFileSizeLimit limit(1024);
            printed = printer.Run();
        }
        // Drawing the pages raises no error of its own, so the failure has to come back through
        // the result of Run and the record's session error.
        EXPECT_FALSE(printed);
        EXPECT_EQ(mPrintInfo.GetSessionError(), OMPrinterSession::kOutputError);
        if (targetExisted) {
            EXPECT_EQ(ReadWholeFile(mTarget), "old contents");
            EXPECT_EQ(FolderContents(), std::vector<std::string>{"Script.pdf"});
        } else {
            EXPECT_TRUE(FolderContents().empty());
        }
    }
}

TEST_F(OMPrintToPDFContextTest, AFailedJobLeavesTheTargetAsItWas)
{
    StFakeDialogFactory dialogs;
    WriteWholeFile(mTarget, "old contents");
    {
        OVPrintContext context = NewContext();
        TextPrinter printer(context, {"one", "two", "three"});
        // The second page throws, so the job fails with one page already drawn. Run must turn the
        // exception into false.
        printer.mThrowAt = 1;
        EXPECT_FALSE(printer.Run());
    }
    EXPECT_EQ(ReadWholeFile(mTarget), "old contents");
    EXPECT_EQ(FolderContents(), std::vector<std::string>{"Script.pdf"});
}

TEST_F(OMPrintToPDFContextTest, AJobNeverEndedLeavesNoFile)
{
    {
        OVPrintContext context = NewContext();
        EXPECT_TRUE(context.BeginDocument("Script"));
        context.BeginPage();
        // A page is complete but EndDocument is never called, so the context's destructor has to
        // drop the job.
        context.EndPage();
    }
    EXPECT_TRUE(FolderContents().empty());
}

TEST_F(OMPrintToPDFContextTest, AFolderThatCannotBeWrittenRefusesTheJob)
{
    // A folder that is not there, and one without write permission (which
    // root ignores).
    std::vector<std::string> targets = {mFolder / "missing/Script.pdf"};
    const std::string locked = mFolder / "locked";
    std::filesystem::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    // Root can write there in spite of the mode, so the job would succeed and the case is left
    // out.
    if (::geteuid() != 0)
        targets.push_back(locked + "/Script.pdf");
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // Built directly because NewContext works only with the usual target.
        OVPrintContext context(OVPDFFactory::Instance()->NewPDFContext(mSpec, OVFileSpec(target)));
        EXPECT_FALSE(context.BeginDocument("Script"));
        // And stays refused.
        EXPECT_FALSE(context.BeginDocument("Script"));
        TextPrinter printer(context, {"one"});
        // Run begins the document itself, so it meets the same refusal and draws nothing to the
        // file.
        EXPECT_FALSE(printer.Run());
        EXPECT_EQ(mPrintInfo.GetSessionError(), OMPrinterSession::kOutputError);
    }
    ::chmod(locked.c_str(), 0700);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
    // The refused job must not create the missing folder either.
    EXPECT_FALSE(PathExists(mFolder / "missing"));
}

TEST_F(OMPrintToPDFContextTest, TheRecordForgetsTheFileSessionAfterwards)
{
    {
        OVPrintContext context = NewContext();
        // The session is open as soon as the context exists, before any document is begun.
        EXPECT_TRUE(mPrintInfo.HasSession());
        EXPECT_EQ(mPrintInfo.GetSession()->GetDestination(), OMPrinterSession::kFileDestination);
    }
    EXPECT_FALSE(mPrintInfo.HasSession());
}

TEST_F(OMPrintToPDFContextTest, OnlyThisPlatformsSpecsMakePDFJobs)
{
    // A complete spec that has no print record of this platform, so the factory has nothing to
    // open a file session on and returns null.
    class OtherSpec : public OVPrintSpecImp
    {
    public:
        std::unique_ptr<OVPrintContextImp> CreatePrintContext() override { return nullptr; }
        std::string GetPageRange() override { return ""; }
        void SetLandscape() override {}
        void SetPaperSize(double, double) override {}
    };
    EXPECT_EQ(
        OVPDFFactory::Instance()->NewPDFContext(OVPrintSpec(new OtherSpec), OVFileSpec(mTarget)),
        nullptr);
}

} // namespace
