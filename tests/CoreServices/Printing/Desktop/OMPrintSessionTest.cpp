/*
 * Opens a print session on a print record and runs its dialog, with a callback in place of the
 * real dialog so that no window appears. The callback sees the dialog and its printer as the
 * session filled them, changes the printer, and answers accept or cancel; the tests then look at
 * what reached the record. The base fixture installs a callback that fails the test, so a test
 * that runs the dialog must set its own first.
 */
#include "OMPrintSession.h"

#include "LPrintSpec.h"
#include "OMPrintSpec.h"
#include "OVNullPrintSpecImp.h"
#include "OVPrintSession.h"
#include "OVPrintSpec.h"
#include "PrintingTestSupport.h"

#include <QPrintDialog>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class OMPrintSessionTest : public DesktopPrintingTest
{
protected:
    LPrintSpec mPrintInfo;
};

TEST_F(OMPrintSessionTest, OpensTheRecordsSessionForItsLifetime)
{
    {
        // The inner scope ends the session's life, so the last check sees the record after the
        // destructor has run.
        const OVPrintSession session(OVPrintSpec(new OMPrintSpec(&mPrintInfo)));
        ASSERT_NE(session.GetImp(), nullptr);
        EXPECT_TRUE(mPrintInfo.HasSession());
        EXPECT_NE(mPrintInfo.GetPageFormat(), nullptr);
        EXPECT_TRUE(mPrintInfo.AreRectsValid());
    }
    EXPECT_FALSE(mPrintInfo.HasSession());
}

TEST_F(OMPrintSessionTest, ACancelledDialogChangesNothing)
{
    OMPrintSession session(&mPrintInfo);
    int shown = 0;
    OMPrintSession::SetDialogRunner([&](QPrintDialog& dialog) {
        ++shown;
        // Pages 2 to 3 are chosen before cancelling, so a session that copied choices back
        // regardless would leave "2-3" in the record.
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(2, 3);
        return false;
    });
    EXPECT_FALSE(session.RunPrintDialog());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(OMPrintSpec(&mPrintInfo).GetPageRange(), "");
}

TEST_F(OMPrintSessionTest, TheDialogShowsTheRecordAndTakesTheChoicesBack)
{
    OMPrintSession session(&mPrintInfo);
    mPrintInfo.GetPrintSettings()->SetAllowedPages(1, 9);
    mPrintInfo.SetPageRange(1, 9, 1);
    int minShown = 0;
    int maxShown = 0;
    // Starts as the opposite of the expected answer, so the check passes only if the callback ran
    // and stored what it saw.
    QPrinter::PrintRange rangeShown = QPrinter::PageRange;
    OMPrintSession::SetDialogRunner([&](QPrintDialog& dialog) {
        minShown = dialog.minPage();
        maxShown = dialog.maxPage();
        rangeShown = dialog.printer()->printRange();
        QPrinter& printer = *dialog.printer();
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 5);
        printer.setCopyCount(2);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    });
    EXPECT_TRUE(session.RunPrintDialog());
    EXPECT_EQ(minShown, 1);
    EXPECT_EQ(maxShown, 9);
    EXPECT_EQ(rangeShown, QPrinter::AllPages);
    EXPECT_EQ(OMPrintSpec(&mPrintInfo).GetPageRange(), "2-5");
    EXPECT_EQ(mPrintInfo.GetPrintSettings()->GetCopies(), 2u);
    EXPECT_EQ(mPrintInfo.GetPageFormat()->orientation(), QPageLayout::Landscape);
    // Landscape swaps the sides: paper 612 points wide and 792 high becomes 792 by 612.
    EXPECT_EQ(mPrintInfo.GetPaperRect().size(), QSizeF(792, 612));

    // Choosing every page again empties the range.
    OMPrintSession::SetDialogRunner([&](QPrintDialog& dialog) {
        // The record still holds 2-5 from the first dialog, so this one must open on a page range.
        rangeShown = dialog.printer()->printRange();
        dialog.printer()->setPrintRange(QPrinter::AllPages);
        return true;
    });
    EXPECT_TRUE(session.RunPrintDialog());
    EXPECT_EQ(rangeShown, QPrinter::PageRange);
    EXPECT_EQ(OMPrintSpec(&mPrintInfo).GetPageRange(), "");
}

TEST_F(OMPrintSessionTest, SessionsComeOnlyForThisPlatformsSpecs)
{
    const OVPrintSession nullSession(OVPrintSpec(new OVNullPrintSpecImp));
    EXPECT_EQ(nullSession.GetImp(), nullptr);
}

} // namespace
