/*
 * Checks the dialog that picks the order of a script's cast lists, by clicking its radio buttons
 * and handing drops straight to its table model. A test opens a dialog on the fixture's script,
 * chooses an order, may move a row, and presses OK or Cancel. Until OK the moved rows live only in
 * the dialog, so tests compare the names it shows with the order, custom list and scene casts kept
 * by the script. The script starts with ALICE, BOB and CARL in alphabetical order, which is order
 * 0; order 2 is the custom one.
 */
#include "OMScriptCastListDlgController.h"

#include "CastListTestSupport.h"
#include "CharacterDialogTestSupport.h"
#include "OMCastListTableViewController.h"
#include "OVCastListDragData.h"
#include "OVSPText.h"
#include "OVScriptNotifications.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"

#include <QIcon>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CastListDialogTest : public CharacterDialogScriptTest
{
protected:
    // The caller owns the dialog, so it is destroyed at the end of the caller's scope. Tests that
    // open several use a block for each.
    std::unique_ptr<OMScriptCastListDlgController> Open()
    {
        auto dialog = std::make_unique<OMScriptCastListDlgController>(mScript);
        dialog->show();
        return dialog;
    }
    static void Choose(OMScriptCastListDlgController& dialog, int order)
    {
        // On the button's circle, where a click always lands on the button.
        auto* radio =
            dialog.findChild<QRadioButton*>(QStringLiteral("sortOrderMatrixRow%1").arg(order));
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));
    }
    static void Press(OMScriptCastListDlgController& dialog, const char* button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromUtf8(button)),
                          Qt::LeftButton);
    }
    // The row dragged and dropped as the table's view hands it on.
    static bool Drop(OMScriptCastListDlgController& dialog, int dragged, int row, int ontoRow = -1)
    {
        QAbstractItemModel& model = dialog.GetTableController();
        // Qt's mimeData passes ownership of the new object to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(dragged, 1)}));
        // In Qt's drop convention an invalid parent means between rows or in the empty area, and a
        // valid one means onto that row. A row of -1 names no gap.
        const QModelIndex parent = ontoRow < 0 ? QModelIndex() : model.index(ontoRow, 1);
        return model.dropMimeData(data.get(), Qt::MoveAction, row, 1, parent);
    }
    static std::vector<std::string> Names(const OMScriptCastListDlgController& dialog)
    {
        return Members(dialog.GetTableController().GetCastList());
    }
    std::vector<std::string> SceneCast(int index) const
    {
        return Members(mScript.GetScene(index).GetCastList());
    }
};

TEST_F(CastListDialogTest, ShowsTheScriptsOrderWithTheTableOnlyForTheCustomOne)
{
    for (int order : {0, 1, 2}) {
        mScript.SetCastListSortOrder(order);
        const auto dialog = Open();
        for (int each : {0, 1, 2})
            EXPECT_EQ(
                dialog->findChild<QRadioButton*>(QStringLiteral("sortOrderMatrixRow%1").arg(each))
                    ->isChecked(),
                each == order)
                << order;
        EXPECT_EQ(dialog->GetCastListTable()->isEnabled(), order == 2) << order;
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
    }
}

TEST_F(CastListDialogTest, TheTableListsTheCastInTheCustomOrderWithItsIcons)
{
    // The custom order names only BOB. The others are not lost: they follow him alphabetically.
    mScript.SetCustomCastOrder({"BOB"});
    // The false makes DORA a non-speaking character, which the list below shows as DORA- and with
    // the other icon.
    mScript.GetScene(2).AddCharacter("DORA", "", false);
    const auto dialog = Open();
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"BOB", "ALICE", "CARL", "DORA-"}));
    const QAbstractItemModel& model = dialog->GetTableController();
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Character"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("ALICE"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::UserRole).toString(),
              QStringLiteral("SpeakingCharIcon.png"));
    EXPECT_EQ(model.data(model.index(3, 0), Qt::UserRole).toString(),
              QStringLiteral("NonSpeakingCharIcon.png"));
    EXPECT_FALSE(model.data(model.index(3, 0), Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(CastListDialogTest, TheThirdNameDraggedToTheTopLeadsEverySceneListAfterOK)
{
    CharacterDialogNotices notices(
        {kCastListSortOrderChangedNotification, kTextChangedNotification});
    const auto dialog = Open();
    Choose(*dialog, 2);
    // Row 2 is CARL; dropped into the gap above row 0 he leads, and ALICE and BOB each move down
    // one.
    ASSERT_TRUE(Drop(*dialog, 2, 0));
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"CARL", "ALICE", "BOB"}));
    EXPECT_TRUE(notices.mSeen.empty()) << "nothing reaches the script before OK";
    Press(*dialog, "okButton");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(mScript.GetCastListSortOrder(), 2);
    EXPECT_EQ(mScript.GetCustomCastOrder(), (std::vector<std::string>{"CARL", "ALICE", "BOB"}));
    EXPECT_EQ(SceneCast(0), (std::vector<std::string>{"CARL", "ALICE", "BOB"}));
    // A scene takes over the order but keeps its own members: BOB is not in scene 1, so CARL,
    // ALICE, BOB becomes CARL, ALICE there.
    EXPECT_EQ(SceneCast(1), (std::vector<std::string>{"CARL", "ALICE"}));
    EXPECT_EQ(SceneCast(2), (std::vector<std::string>{"BOB"}));
    const void* text = static_cast<const void*>(static_cast<OVTextInterface*>(mScript.GetText()));
    const std::vector<std::pair<std::string, const void*>> expected{
        {kCastListSortOrderChangedNotification, mScript.GetSender()},
        {kTextChangedNotification, text}};
    // Compares the whole list, so an extra post, a missing one or the text's notice coming before
    // the script's would fail.
    EXPECT_EQ(notices.mSeen, expected);
}

TEST_F(CastListDialogTest, CancelAfterADragChangesNothing)
{
    CharacterDialogNotices notices({kCastListSortOrderChangedNotification});
    const auto dialog = Open();
    Choose(*dialog, 2);
    ASSERT_TRUE(Drop(*dialog, 2, 0));
    Press(*dialog, "cancelButton");
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    // Cancel drops the click on the custom radio button as well as the moved row, so the order is
    // still 0.
    EXPECT_EQ(mScript.GetCastListSortOrder(), 0);
    EXPECT_TRUE(mScript.GetCustomCastOrder().empty());
    EXPECT_EQ(SceneCast(0), (std::vector<std::string>{"ALICE", "BOB", "CARL"}));
    EXPECT_TRUE(notices.mSeen.empty());
}

TEST_F(CastListDialogTest, AlphabeticalThenCustomAgainKeepsTheLastSavedCustomOrder)
{
    {
        const auto dialog = Open();
        Choose(*dialog, 2);
        // Row 1 is BOB, so this saves BOB, ALICE, CARL as the custom order.
        ASSERT_TRUE(Drop(*dialog, 1, 0));
        Press(*dialog, "okButton");
    }
    {
        const auto dialog = Open();
        Choose(*dialog, 0);
        // The dialog's list becomes CARL, BOB, ALICE, but OK with the alphabetical order chosen
        // does not store it. The custom order saved by the first dialog has to survive.
        ASSERT_TRUE(Drop(*dialog, 2, 0)) << "the disabled table's model still moves";
        Press(*dialog, "okButton");
    }
    EXPECT_EQ(mScript.GetCastListSortOrder(), 0);
    EXPECT_EQ(mScript.GetCustomCastOrder(), (std::vector<std::string>{"BOB", "ALICE", "CARL"}));
    EXPECT_EQ(SceneCast(0), (std::vector<std::string>{"ALICE", "BOB", "CARL"}));
    const auto dialog = Open();
    Choose(*dialog, 2);
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"BOB", "ALICE", "CARL"}));
}

TEST_F(CastListDialogTest, DropsBetweenRowsMoveAndDropsOntoRowsOrOfForeignRowsAreRefused)
{
    struct DropCase
    {
        const char* mWhat;
        int mRow;
        int mOntoRow;
        bool mAccepted;
        std::vector<std::string> mNames;
    };
    // The row dragged is 1, BOB. A target row names the gap above it, counted with BOB still in
    // place: 1 is his own gap and changes nothing, 0 puts him first, and -1 or anything past the
    // end puts him last.
    const std::vector<DropCase> cases{
        {"above the second row", 1, -1, true, {"ALICE", "BOB", "CARL"}},
        {"above the first row", 0, -1, true, {"BOB", "ALICE", "CARL"}},
        {"below the last row", -1, -1, true, {"ALICE", "CARL", "BOB"}},
        {"past the end", 7, -1, true, {"ALICE", "CARL", "BOB"}},
        {"onto a row", -1, 2, false, {"ALICE", "BOB", "CARL"}},
    };
    for (const DropCase& each : cases) {
        const auto dialog = Open();
        Choose(*dialog, 2);
        EXPECT_EQ(Drop(*dialog, 1, each.mRow, each.mOntoRow), each.mAccepted) << each.mWhat;
        EXPECT_EQ(Names(*dialog), each.mNames) << each.mWhat;
        // Dirty even where the drop is refused or moves nothing, because choosing order 2 was
        // already a change from 0. The dialog opened after the loop skips that choice, so it can
        // show that refused drops leave it clean.
        EXPECT_EQ(dialog->IsDocumentDirty(), true) << each.mWhat;
    }

    const auto dialog = Open();
    QMimeData foreign;
    // With three rows only 0 to 2 are valid. An empty list, one past the end, a negative row, and
    // a bad row followed by a good one must each be refused whole.
    for (const std::vector<int>& rows : std::vector<std::vector<int>>{{}, {3}, {-1}, {99, 0}}) {
        const std::string bytes = OVCastListDragData::Encode(rows);
        foreign.setData(QString::fromUtf8(OVCastListDragData::kMimeType),
                        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        EXPECT_FALSE(dialog->GetTableController().dropMimeData(&foreign, Qt::MoveAction, 0, 1,
                                                               QModelIndex()));
    }
    // The length is given because the data starts with zero bytes; without it QByteArray would
    // stop at the first and hold nothing.
    foreign.setData(QString::fromUtf8(OVCastListDragData::kMimeType), QByteArray("\0\0\0\2", 4));
    EXPECT_FALSE(
        dialog->GetTableController().dropMimeData(&foreign, Qt::MoveAction, 0, 1, QModelIndex()));
    EXPECT_EQ(Names(*dialog), (std::vector<std::string>{"ALICE", "BOB", "CARL"}));
    EXPECT_FALSE(dialog->IsDocumentDirty());
}
