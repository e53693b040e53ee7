/*
 * Drives the character highlighting sheet with mouse clicks and checks what its table, its colour
 * menu and the script then hold. A test puts a highlight list into the fixture's script, opens a
 * sheet on it and clicks cells. A menu or colour dialog would hold up the test, so its answer is
 * arranged before the click that opens it. The menu runner writes what it saw into the fixture's
 * fields, which the test reads afterwards. Rows follow the sorted names ALICE, BOB and CARL; the
 * columns are check box, swatch and name.
 */
#include "OMHighlightCharactersDlgController.h"

#include "CharacterDialogTestSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMCastHighlightingTableViewController.h"
#include "OMColorMenuMgrFactory.h"
#include "OMContextMenuImp.h"
#include "OMHighlightCharactersDlg.h"
#include "OVCharacterHighlightList.h"
#include "OVColor.h"
#include "OVHighlightCharactersDlg.h"
#include "OVSPText.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVUsageEvent.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A dialog object for the sheet under test, made without a front window.
class HighlightTestDialog : public OVHighlightCharactersDlg
{
public:
    using OVHighlightCharactersDlg::OVHighlightCharactersDlg;
    // Does nothing, so the dialog object puts up no sheet of its own; Open makes the controller
    // and shows that instead.
    void Show() override {}
};

} // namespace

class HighlightCharactersTest : public CharacterDialogScriptTest
{
protected:
    void SetUp() override
    {
        CharacterDialogScriptTest::SetUp();
        OMColorMenuMgrFactory::Install();
    }
    void TearDown() override
    {
        // The runner set by AnswerColorMenu captures this fixture and is kept outside it, so it
        // has to be dropped here or it would point at a destroyed object in the next test.
        OMContextMenuImp::SetMenuRunner({});
        OMColorMenuMgrFactory::Remove();
        CharacterDialogScriptTest::TearDown();
    }

    // The sheet gets no parent, so a test has to delete it or close it. The QPointer turns null
    // once the sheet is destroyed, which lets a test check that closing really destroys it.
    QPointer<OMHighlightCharactersDlgController> Open()
    {
        auto* sheet = new OMHighlightCharactersDlgController(
            std::make_unique<HighlightTestDialog>(&mScript), nullptr);
        sheet->show();
        return sheet;
    }
    // The next colour menu answers the item of that title (none for an
    // empty title); its titles and checked items are kept.
    void AnswerColorMenu(const QString& choice)
    {
        // Emptied on each call, so lists that are still empty after a click mean that no menu
        // opened.
        mMenuTitles.clear();
        mMenuChecked.clear();
        mMenuPictured.clear();
        // Takes the place of showing the menu: returning an item picks it, returning null
        // dismisses the menu. The choice is captured by copy because the runner is called after
        // this method has returned.
        OMContextMenuImp::SetMenuRunner([this, choice](QMenu& menu, const QPoint&) {
            QAction* chosen = nullptr;
            for (QAction* item : menu.actions()) {
                mMenuTitles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
                if (item->isChecked())
                    mMenuChecked.push_back(item->text().toStdString());
                if (!item->icon().isNull())
                    mMenuPictured.push_back(item->text().toStdString());
                if (!choice.isEmpty() && item->text() == choice)
                    chosen = item;
            }
            return chosen;
        });
    }
    static void ClickCell(OMHighlightCharactersDlgController& sheet, int row, int column)
    {
        QTableView* table = sheet.GetTable();
        // visualRect answers in viewport coordinates, so the click goes to the viewport; sent to
        // the table itself it would be off by the size of the headers.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->visualRect(table->model()->index(row, column)).center());
    }
    // Reads the sheet's own working list, which differs from the script's until OK is pressed.
    static CharacterHighlightInfo Shown(const OMHighlightCharactersDlgController& sheet, int row)
    {
        return sheet.GetTableController().GetCharacterHighlight().GetEntry(row);
    }

    std::vector<std::string> mMenuTitles;
    std::vector<std::string> mMenuChecked;
    std::vector<std::string> mMenuPictured;
};

TEST_F(HighlightCharactersTest, ListsTheSpeakingCharactersAlphabeticallyWithDisplayAll)
{
    OVCharacterHighlightList stored;
    // Only CARL is stored. ALICE and BOB still get rows, unchecked, and so the display-all box has
    // to start off.
    stored.AddEntry("CARL", true, OVColor(1, 2, 3));
    mScript.SetCharacterHighlights(stored);
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    const QAbstractItemModel& model = *sheet->GetTable()->model();
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), QStringLiteral("ALICE"));
    EXPECT_EQ(model.data(model.index(2, 2)).toString(), QStringLiteral("CARL"));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.data(model.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_FALSE(model.data(model.index(2, 1), Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Color"));
    EXPECT_FALSE(sheet->GetDisplayAllCheckBox()->isChecked());
    delete sheet;

    // With these two added all three characters are visible, and a newly opened sheet starts with
    // the box checked.
    stored.AddEntry("ALICE", true, OVColor(1, 2, 3));
    stored.AddEntry("BOB", true, OVColor(1, 2, 3));
    mScript.SetCharacterHighlights(stored);
    const QPointer<OMHighlightCharactersDlgController> allShown = Open();
    EXPECT_TRUE(allShown->GetDisplayAllCheckBox()->isChecked());
    delete allShown;
}

TEST_F(HighlightCharactersTest, TheSwatchColumnOpensTheColourMenuWithTheEntrysColourChecked)
{
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    // An empty choice dismisses the menu, so this click only records what was offered.
    AnswerColorMenu(QString());
    ClickCell(*sheet, 0, 1);
    const std::vector<std::string> titles{" None",          "-",
                                          " Bright Yellow", " Bright Green",
                                          " Bright Blue",   " Bright Pink",
                                          " Bright Orange", "-",
                                          " Red",           " Orange",
                                          " Yellow",        " Green",
                                          " Blue",          " Purple",
                                          " Grey",          "-",
                                          " Custom..."};
    EXPECT_EQ(mMenuTitles, titles);
    EXPECT_EQ(mMenuChecked, std::vector<std::string>{" None"}) << "white is no colour";
    // Of the 17 items, three are separators and neither None nor Custom has a picture: 17 - 3 - 2
    // = 12.
    EXPECT_EQ(mMenuPictured.size(), 12U) << "every colour shows its picture";
    EXPECT_FALSE(sheet->IsDocumentDirty()) << "nothing chosen";
    // Clicks on the name and on the check box must open no menu. The answer is set again for each
    // so that titles left by an earlier click are gone.
    for (int column : {2, 0}) {
        AnswerColorMenu(QString());
        ClickCell(*sheet, 0, column);
        EXPECT_TRUE(mMenuTitles.empty()) << column;
    }
    delete sheet;
}

TEST_F(HighlightCharactersTest, BrightGreenChecksAndColoursTheEntryButItsOwnColourLeavesItClean)
{
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    AnswerColorMenu(QStringLiteral(" Bright Green"));
    ClickCell(*sheet, 1, 1);
    EXPECT_TRUE(Shown(*sheet, 1).mVisible);
    // Channels have 16 bits: 13107 is 51 * 257 and 65535 is 255 * 257, hence the 51, 255, 0
    // expected of the swatch's pixel.
    EXPECT_EQ(Shown(*sheet, 1).mColor, OVColor(13107, 65535, 0));
    EXPECT_EQ(
        sheet->GetTable()->model()->data(sheet->GetTable()->model()->index(1, 1), Qt::UserRole),
        QColor::fromRgba64(13107, 65535, 0));
    const QImage swatch = sheet->GetTable()
                              ->model()
                              ->data(sheet->GetTable()->model()->index(1, 1), Qt::DecorationRole)
                              .value<QPixmap>()
                              .toImage();
    EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() * 3 / 4).rgb(),
              QColor(51, 255, 0).rgb())
        << "the swatch shows the colour";
    EXPECT_TRUE(sheet->IsDocumentDirty());
    delete sheet;

    OVCharacterHighlightList stored;
    // BOB already has this colour but is hidden. Picking it again is no change, so he stays hidden
    // and the sheet stays clean, whereas a new colour made him visible above.
    stored.AddEntry("BOB", false, OVColor(13107, 65535, 0));
    mScript.SetCharacterHighlights(stored);
    const QPointer<OMHighlightCharactersDlgController> again = Open();
    AnswerColorMenu(QStringLiteral(" Bright Green"));
    ClickCell(*again, 1, 1);
    EXPECT_EQ(mMenuChecked, std::vector<std::string>{" Bright Green"});
    EXPECT_FALSE(Shown(*again, 1).mVisible);
    EXPECT_FALSE(again->IsDocumentDirty());
    delete again;
}

TEST_F(HighlightCharactersTest, DisplayAllOnThenOffHidesEveryEntryAndLeavesTheSheetDirty)
{
    OVCharacterHighlightList stored;
    stored.AddEntry("BOB", true, OVColor(13107, 65535, 0));
    mScript.SetCharacterHighlights(stored);
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    QCheckBox* displayAll = sheet->GetDisplayAllCheckBox();
    // A check box takes clicks only on its box and label, so the point is near the left edge; the
    // middle of a wide widget could miss both.
    const QPoint onTheBox(6, displayAll->height() / 2);
    QTest::mouseClick(displayAll, Qt::LeftButton, Qt::NoModifier, onTheBox);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(Shown(*sheet, row).mVisible) << row;
    // BOB alone was visible at the start. Turning the box off hides him too instead of bringing
    // back the earlier mix, so the list now differs from the stored one.
    QTest::mouseClick(displayAll, Qt::LeftButton, Qt::NoModifier, onTheBox);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(Shown(*sheet, row).mVisible) << row;
    EXPECT_TRUE(sheet->IsDocumentDirty());
    // A check box turned on by hand shows in the display-all box once all are.
    for (int row = 0; row < 3; ++row)
        sheet->GetTable()->model()->setData(sheet->GetTable()->model()->index(row, 0), Qt::Checked,
                                            Qt::CheckStateRole);
    // The box follows changes made through the model, not just its own clicks: all three rows were
    // hidden, so it can turn on only after the third setData.
    EXPECT_TRUE(sheet->GetDisplayAllCheckBox()->isChecked());
    delete sheet;
}

TEST_F(HighlightCharactersTest, OKHandsTheShownListToTheScriptAndCancelChangesNothing)
{
    OVCharacterHighlightList stored;
    // GONE is stored but speaks nowhere in the script, so it gets no row and row 0 is still ALICE.
    stored.AddEntry("GONE", true, OVColor(1, 1, 1));
    mScript.SetCharacterHighlights(stored);
    {
        const QPointer<OMHighlightCharactersDlgController> sheet = Open();
        AnswerColorMenu(QStringLiteral(" Bright Pink"));
        ClickCell(*sheet, 0, 1);
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
        // The closed sheet goes by a deferred delete, which waits for the event loop. Delivering
        // those events by hand makes it happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sheet.isNull()) << "the sheet goes once closed";
    }
    // Opening the sheet adds a hidden entry to the script's list for each speaking character, and
    // Cancel leaves them there: 1 + 3 = 4. The pink picked before Cancel does not arrive, so entry
    // 1 is still hidden.
    EXPECT_EQ(mScript.GetText()->GetTextData().mCharacterHighlighting.GetCount(), 4)
        << "GONE and the three looked up";
    EXPECT_FALSE(mScript.GetText()->GetTextData().mCharacterHighlighting.GetEntry(1).mVisible);

    // Made after the cancelled round, so it records only what the second sheet posts.
    CharacterDialogNotices notices({kTextChangedNotification});
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    AnswerColorMenu(QStringLiteral(" Bright Pink"));
    ClickCell(*sheet, 0, 1);
    QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const OVCharacterHighlightList& now = mScript.GetText()->GetTextData().mCharacterHighlighting;
    ASSERT_EQ(now.GetCount(), 3) << "exactly the entries shown";
    EXPECT_EQ(now.GetEntry(0).mName, "ALICE");
    EXPECT_TRUE(now.GetEntry(0).mVisible);
    EXPECT_EQ(now.GetEntry(0).mColor, OVColor(65535, 13107, 65535));
    EXPECT_FALSE(now.Contains("GONE"));
    ASSERT_EQ(notices.mSeen.size(), 1U);
    // The sender is compared as a bare address. A cast to a base class can shift a pointer, so the
    // text is cast to OVTextInterface first to get the address that was posted.
    EXPECT_EQ(notices.mSeen.front().second,
              static_cast<const void*>(static_cast<OVTextInterface*>(mScript.GetText())));
}

TEST_F(HighlightCharactersTest, CustomAsksTheColourDialogFromTheEntrysColour)
{
    struct CustomCase
    {
        const char* mWhat;
        bool mAccept;
        OVColor mExpected;
    };
    // 39321 is 153 * 257, so the colour dialog has to start from 255, 153, 0. On the way back a
    // byte fills both halves of its channel: 0x12 becomes 0x1212.
    const OVColor start(65535, 39321, 0);
    for (const CustomCase& each :
         {CustomCase{"OK takes the colour", true, OVColor(0x1212, 0x3434, 0x5656)},
          CustomCase{"Cancel keeps the old one", false, start}}) {
        OVCharacterHighlightList stored;
        stored.AddEntry("ALICE", true, start);
        mScript.SetCharacterHighlights(stored);
        const QPointer<OMHighlightCharactersDlgController> sheet = Open();
        AnswerColorMenu(QStringLiteral(" Custom..."));
        QColor offered;
        // The click below returns only when the modal dialog has closed, so the hook must be in
        // place first. It writes to offered by reference, and the test reads that after the click.
        WhenModalShown([&offered, accept = each.mAccept](QWidget* modal) {
            auto* panel = qobject_cast<QColorDialog*>(modal);
            if (!panel)
                return;
            offered = panel->currentColor();
            // Set in both cases, so the Cancel case shows that a colour already picked in the
            // panel is dropped.
            panel->setCurrentColor(QColor(0x12, 0x34, 0x56));
            if (accept)
                panel->accept();
            else
                panel->reject();
        });
        ClickCell(*sheet, 0, 1);
        EXPECT_EQ(offered, QColor(255, 153, 0)) << each.mWhat;
        EXPECT_EQ(Shown(*sheet, 0).mColor, each.mExpected) << each.mWhat;
        EXPECT_EQ(sheet->IsDocumentDirty(), each.mAccept) << each.mWhat;
        delete sheet;
    }

    // A colour from the panel that is not in the table checks " Custom...".
    OVCharacterHighlightList stored;
    stored.AddEntry("ALICE", true, OVColor(0x1212, 0x3434, 0x5656));
    mScript.SetCharacterHighlights(stored);
    const QPointer<OMHighlightCharactersDlgController> sheet = Open();
    AnswerColorMenu(QString());
    ClickCell(*sheet, 0, 1);
    EXPECT_EQ(mMenuChecked, std::vector<std::string>{" Custom..."});
    delete sheet;
}

TEST_F(HighlightCharactersTest, OpeningReportsItsUseAndNeedsTheScriptsWindow)
{
    CharacterDialogNotices usage({kUsageEventNotification});
    // No document holds the script and no window is in front: nothing shows.
    EXPECT_EQ(OMHighlightCharactersDlg::Open(&mScript), nullptr);
    // The use is reported even though Open returned null, so the event does not depend on a window
    // being found.
    EXPECT_EQ(usage.mArguments, std::vector<std::string>{"Highlight Characters"});
}
