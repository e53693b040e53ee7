#include "OMWatermarkDialogController.h"
#include "OVMultiPageText.h"
#include "OVSPDocument.h"
#include "OVUsageEvent.h"
#include "OVWatermarkCommand.h"
#include "OVWatermarkDialog.h"
#include "PageSetupTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

class WatermarkSheetTest : public PageSetupTest
{
protected:
    WatermarkSheetTest() : mHost(NewScript()), mDocument(*Script(mHost).GetQuireDocument())
    {
        mDocument.GetMultiPageText()->SetWatermark("OLD", false);
        mDocument.SetDirty(false);
    }

    OMWatermarkDialogController* OpenSheet()
    {
        EXPECT_TRUE(mDocument.GetCommand(OVWatermarkCommand::kCommandId).Execute());
        return FindSheet<OMWatermarkDialogController>(mHost);
    }

    std::string Watermark() { return mDocument.GetMultiPageText()->GetWatermark(); }

    OMNSDocument& mHost;
    OVSPDocument& mDocument;
};

TEST_F(WatermarkSheetTest, OkStoresTheTypedTextTellsItAndMarksTheDocument)
{
    PostRecorder usage(kUsageEventNotification);
    PostRecorder changes(OVWatermarkChangedMessage::kName);
    OMWatermarkDialogController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetEditField()->text(), "OLD");
    sheet->GetEditField()->clear();
    QTest::keyClicks(sheet->GetEditField(), "DRAFT");
    QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
    Settle();

    EXPECT_EQ(Watermark(), "DRAFT");
    EXPECT_TRUE(mDocument.IsDirty());
    EXPECT_EQ(changes.mWatermarks, std::vector<std::string>{"DRAFT"});
    EXPECT_EQ(usage.mSenders.size(), 1u);
    EXPECT_EQ(FindSheet<OMWatermarkDialogController>(mHost), nullptr);
}

TEST_F(WatermarkSheetTest, CancelChangesNeitherWatermarkNorDirtyMark)
{
    OMWatermarkDialogController* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->GetEditField(), " MORE");
    QTest::mouseClick(sheet->GetCancelButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Watermark(), "OLD");
    EXPECT_FALSE(mDocument.IsDirty());
}

TEST_F(WatermarkSheetTest, TheFieldKeepsFiftySevenCharactersTypedOrPasted)
{
    const QString fiftySix(56, QChar('x'));
    const struct
    {
        const char* what;
        QString before;
        QString typed;
        bool paste;
        std::string stored;
    } cases[] = {
        {"a 58th typed character", fiftySix + "y", "z", false, std::string(56, 'x') + "y"},
        {"60 pasted", QString(), QString(60, QChar('p')), true, std::string(57, 'p')},
        // Outside Mac OS Roman: one character each, stored as "?".
        {"characters Mac OS Roman lacks", QString(),
         QString::fromUtf8("A\xF0\x9F\x98\x80\xE2\x86\x92"), false, "A??"},
        {"a 58th character outside the BMP", fiftySix, QString::fromUtf8("y\xF0\x9F\x98\x80"),
         false, std::string(56, 'x') + "y"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        mDocument.SetDirty(false);
        OMWatermarkDialogController* sheet = OpenSheet();
        ASSERT_NE(sheet, nullptr);
        QLineEdit* field = sheet->GetEditField();
        field->setText(item.before);
        field->setFocus();
        field->end(false);
        if (item.paste) {
            QApplication::clipboard()->setText(item.typed);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            // Typed as an input method commits text that keys cannot spell.
            QInputMethodEvent typing;
            typing.setCommitString(item.typed);
            QApplication::sendEvent(field, &typing);
        }
        EXPECT_LE(OMWatermarkDialogController::CharacterCount(field->text()), 57);
        QTest::mouseClick(sheet->GetOkButton(), Qt::LeftButton);
        Settle();
        EXPECT_EQ(Watermark(), item.stored);
    }
}

TEST_F(WatermarkSheetTest, AnEmptyFieldStoresNoWatermarkAndASecondApplyDoesNothing)
{
    OVWatermarkDialog dialog(&mDocument);
    dialog.Apply("");
    EXPECT_EQ(Watermark(), "");
    EXPECT_TRUE(mDocument.IsDirty());
    mDocument.SetDirty(false);
    dialog.Apply("AGAIN");
    EXPECT_EQ(Watermark(), "");
    EXPECT_FALSE(mDocument.IsDirty());
}

TEST_F(WatermarkSheetTest, TheCommandIsOfferedUnlessTheDocumentIsSecure)
{
    EXPECT_TRUE(IsEnabled(mDocument, OVWatermarkCommand::kCommandId));
    mDocument.SetSecure(true);
    EXPECT_FALSE(IsEnabled(mDocument, OVWatermarkCommand::kCommandId));
    mDocument.SetSecure(false);
}
