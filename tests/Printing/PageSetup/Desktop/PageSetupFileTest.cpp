#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMHeaderFooterViewController.h"
#include "OMHeaderSheet.h"
#include "OMHeaderSheetDialogController.h"
#include "OMMarginsStepperController.h"
#include "OMPageLayoutMarginsController.h"
#include "OMPageLayoutOptionsController.h"
#include "OMPageLayoutWindowController.h"
#include "OMWatermarkDialogController.h"
#include "OVHeaderMgr.h"
#include "OVMultiPageText.h"
#include "OVPageLayoutCommand.h"
#include "OVWatermarkCommand.h"
#include "PageSetupTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

// What each sheet sets is saved with the document, in its sections of the
// file, and comes back when the file opens again: for a script and for a
// text document.
TEST_F(PageSetupTest, WhatTheSheetsSetIsSavedAndOpensAgain)
{
    for (bool script : {true, false}) {
        SCOPED_TRACE(script ? "script" : "text document");
        OMNSDocument* host = script ? &NewScript() : OMNSDocument::DocumentWithBlankTextDoc(false);
        ASSERT_NE(host, nullptr);
        auto* document = dynamic_cast<OVQuireDocument*>(host->GetOMDocument()->GetDocument());
        ASSERT_NE(document, nullptr);
        OVMultiPageText* text = document->GetMultiPageText();

        // Page Layout: a top margin of 1.5 in, A4, loose spacing.
        ASSERT_TRUE(document->GetCommand(OVPageLayoutCommand::kCommandId).Execute());
        auto* layout = FindSheet<OMPageLayoutWindowController>(*host);
        ASSERT_NE(layout, nullptr);
        layout->GetMarginsController()->GetTopStepper()->stepBy(4);
        layout->GetMarginsController()->GetPaperPopUp()->setCurrentIndex(1);
        layout->GetOptionsController()->GetLineSpacingPopUp()->setCurrentIndex(3);
        layout->GetOkButton()->click();
        Settle();

        // Header and Footer: the scene field before the page field, the
        // footer on, the first page numbered 3.
        OMHeaderSheetDialogController* header =
            OMHeaderSheet::Open(host->GetWindowWidget(), document, text, false);
        ASSERT_NE(header, nullptr);
        header->GetDialog().GetHeaderCopy()->SetSelectionRange(OVRangeSpec(0, 0), false);
        header->GetHeaderController()->GetFieldButton("Scene")->click();
        header->GetTabView()->setCurrentIndex(2);
        header->GetShowFooter()->click();
        header->GetStartPage()->setText("3");
        header->GetOkButton()->click();
        Settle();

        // Watermark.
        ASSERT_TRUE(document->GetCommand(OVWatermarkCommand::kCommandId).Execute());
        auto* watermark = FindSheet<OMWatermarkDialogController>(*host);
        ASSERT_NE(watermark, nullptr);
        watermark->GetEditField()->setText("DRAFT");
        watermark->GetOkButton()->click();
        Settle();

        const std::string path = mFolder / (script ? "Script.ovx" : "Text.ovx");
        ASSERT_TRUE(
            host->SaveToURL(path, kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs));
        host->Close();
        Settle();
        const std::string saved = ParsedFile(path);
        for (const char* section :
             {"<PageLayout", "<HeaderAndFooter", "<DynamicLabel", "<Watermarking"})
            EXPECT_NE(saved.find(section), std::string::npos) << section;

        OMNSDocument* reopened = OMDocumentController::Instance()->OpenDocument(path);
        ASSERT_NE(reopened, nullptr);
        auto* back = dynamic_cast<OVQuireDocument*>(reopened->GetOMDocument()->GetDocument());
        ASSERT_NE(back, nullptr);
        OVMultiPageText& read = *back->GetMultiPageText();
        EXPECT_EQ(read.GetPageData().mTopMargin, 108);
        EXPECT_EQ(read.GetPaperName(), "A4");
        EXPECT_EQ(read.GetQuireData().mDocumentLeading, 2);
        OVHeaderMgr& headers = read.GetHeaderMgr();
        EXPECT_EQ(FieldKinds(headers.GetHeader()),
                  (std::vector<int>{kHeaderFieldScene, kHeaderFieldPage}));
        EXPECT_TRUE(headers.DrawsFooter());
        EXPECT_EQ(headers.GetFirstPageNumber(), 2);
        EXPECT_EQ(read.GetWatermark(), "DRAFT");
        reopened->Close();
        Settle();
    }
}
