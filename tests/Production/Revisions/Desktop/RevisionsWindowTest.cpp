/*
 * Drives the real revisions window through its widgets and checks the widgets, the dialog's
 * working copy and the script behind it. Open() shows the script's window, opens the sheet on it
 * and keeps its controller; the helpers then find widgets by object name and send them clicks and
 * keys. Settings of the script have to be made before Open(), since the window loads them then.
 * After OK or Cancel, Settle() must run so that the closed controller is deleted, which turns
 * mController null and lets the window be opened again.
 */
#include "OMColorConversion.h"
#include "OMRevisionDialogController.h"
#include "OMRevisionsSheet.h"
#include "OMSPWindow.h"
#include "OVDialogFactory.h"
#include "OVRevisionsDialog.h"
#include "RevisionsDialogSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The revisions window opened on a shown script window, driven through its
// widgets.
class RevisionsWindowTest : public RevisionsDialogTest
{
protected:
    // Closes a window that a test left open. This runs before the base fixture is torn down, so
    // the controller goes while the document and its window still exist.
    ~RevisionsWindowTest() override
    {
        // The pointer is null if the window was not opened or has been closed and settled.
        if (mController)
            mController->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        Settle();
    }

    // Shows the script's window and opens the revisions window on it.
    OMRevisionDialogController& Open()
    {
        // The sheet does not open on a hidden window, so the script's window is shown first.
        // EXPECT is used because the ASSERT forms cannot stand in a function that returns a value.
        EXPECT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
        mSheet = OMRevisionsSheet::Open(Platform());
        EXPECT_NE(mSheet, nullptr);
        mController = mSheet->GetController();
        return *mController;
    }

    // Needs Open() first. Both the type and the object name must match, and a failed search is
    // reported with the name.
    template <typename Widget> Widget* Find(const char* name) const
    {
        auto* widget = mController->findChild<Widget*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QCheckBox* Box(const char* name) const { return Find<QCheckBox>(name); }
    QLineEdit* Field(const char* name) const { return Find<QLineEdit>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }
    QTableView* Table() const { return Find<QTableView>("revisionNumberTable"); }
    // The row number is part of the object name: row 2 is "revisionSetMatrixRow2".
    QRadioButton* ShownRow(int row) const
    {
        return Find<QRadioButton>(("revisionSetMatrixRow" + std::to_string(row)).c_str());
    }

    // The names the list shows, top to bottom.
    std::vector<std::string> ListedNames() const
    {
        // Read from the table's model, column 0, so rows scrolled out of view count too.
        std::vector<std::string> names;
        const QAbstractItemModel& model = *Table()->model();
        for (int row = 0; row < model.rowCount(); ++row)
            names.push_back(model.data(model.index(row, 0)).toString().toStdString());
        return names;
    }

    // Posted work done, windows closed with OK or Cancel gone.
    static void Settle()
    {
        QApplication::processEvents();
        // processEvents does not carry out deleteLater when no event loop is running, so the
        // deferred deletions are sent by hand. Without this mController would stay set after a
        // close.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Select(int row) const { Table()->selectRow(row); }

    // Clicks the widget where a writer would.
    static void Click(QAbstractButton* button)
    {
        // Eight pixels from the left edge lies on the indicator of a check box or radio button.
        // The middle of a wide one can lie beyond its label, where a click has no effect.
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    }

    // Sends real keys, because setText would not emit textEdited. An empty text leaves the field
    // empty: Delete removes the selected contents and no key follows.
    static void Retype(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Set by Open() and not cleared when the window closes, unlike the QPointer below it.
    OMRevisionsSheet* mSheet = nullptr;
    QPointer<OMRevisionDialogController> mController;
};

TEST_F(RevisionsWindowTest, OnAHiddenScriptWindowNothingOpens)
{
    // The fixture creates the script's window without showing it, and the test depends on that.
    ASSERT_FALSE(Window(*mHost).GetNSWindow()->isVisible());
    EXPECT_EQ(OMRevisionsSheet::Open(Platform()), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RevisionsWindowTest, TheWindowOpensOnTheScriptWindowWithTheScriptsSetsAndSettings)
{
    Revisions().SetActiveRevision(1);
    Revisions().SetRevisionMode(true);
    Revisions().SetShowRevisionPageColor(true);
    Revisions().SetRevisionShown(2);
    Revisions().SetShowAllRevisions(true);
    Revisions().SetShowAllRevisionMarks(false);
    // Opened after the settings above, which are loaded at this point. The two show-all flags
    // differ, so a mix-up of their boxes would be noticed.
    OMRevisionDialogController& controller = Open();

    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(controller.windowModality(), Qt::WindowModal);
    EXPECT_EQ(controller.parentWidget(), Window(*mHost).GetNSWindow());
    EXPECT_EQ(controller.windowTitle(), QStringLiteral("Revisions"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Red", "Blue", "Pink"}));
    EXPECT_EQ(Field("revisionSetField")->text(), QStringLiteral("Blue"));
    // The test sets no position, so this is the starting one: 558 points at 72 to the inch are
    // 7.75 inches.
    EXPECT_EQ(Field("rMarkLocationField")->text(), QStringLiteral("7.750\""));
    EXPECT_TRUE(Box("revisionModeCheck")->isChecked());
    EXPECT_TRUE(Box("showPageColorCheck")->isChecked());
    // Showing all sets enables the show-all boxes, which then take the
    // script's flags.
    EXPECT_TRUE(ShownRow(2)->isChecked());
    EXPECT_TRUE(Box("allRevisionTextCheck")->isChecked());
    EXPECT_FALSE(Box("allRevisionMarkCheck")->isChecked());
    EXPECT_TRUE(Box("allRevisionMarkCheck")->isEnabled());
    // Blue, at index 1 of three sets, still has Pink after it.
    EXPECT_TRUE(Button("nextSetButton")->isEnabled());
    // Nothing is selected: the editor is empty.
    EXPECT_EQ(controller.SelectedRow(), -1);
    EXPECT_TRUE(Field("editRevSetField")->text().isEmpty());
    EXPECT_TRUE(Find<QRadioButton>("pageStyleMatrixRow1")->isChecked());
    EXPECT_EQ(Find<QComboBox>("revisionPageColorPopUpButton")->currentText(),
              QStringLiteral("None"));
}

TEST_F(RevisionsWindowTest, TheShownSetRowLoadsFromTheScriptAndSetsTheShowAllBoxes)
{
    // The 7 stands for a stored value that has no row; it opens with row 0 checked.
    for (int shown : {0, 1, 2, 7}) {
        SCOPED_TRACE(shown);
        Revisions().SetRevisionShown(shown);
        Open();
        const int row = shown == 7 ? 0 : shown;
        EXPECT_TRUE(ShownRow(row)->isChecked());
        EXPECT_EQ(Box("allRevisionTextCheck")->isEnabled(), row == 2);
        Button("cancelButton")->click();
        // The window has to be gone before the next round opens another.
        Settle();
    }
    Open();
    // Row 0 is checked at the start, so each click changes the row. Row 2 is entered twice and
    // left once for 0 and once for 1, which tests both ways of switching the boxes off.
    for (int row : {2, 0, 2, 1}) {
        SCOPED_TRACE(row);
        Click(ShownRow(row));
        // Choosing row 2 checks both boxes as well as enabling them, and leaving it unchecks them.
        for (const char* box : {"allRevisionTextCheck", "allRevisionMarkCheck"}) {
            EXPECT_EQ(Box(box)->isChecked(), row == 2) << box;
            EXPECT_EQ(Box(box)->isEnabled(), row == 2) << box;
        }
        EXPECT_EQ(mController->GetRevisionsShown(), row);
    }
}

TEST_F(RevisionsWindowTest, SelectingASetLoadsTheEditor)
{
    struct Case
    {
        // The style as stored, a sum of bits, with the boxes it should check in the next field.
        // For example 516 is 512 + 4, two bits for two boxes.
        std::int32_t mStyle;
        std::vector<const char*> mChecked;
        bool mFull;
        OVColor mPage;
        const char* mPageTitle;
    };
    const std::vector<Case> cases{
        {1, {"boldCheck"}, true, kRevisionGoldenrod, "Goldenrod"},
        {516, {"underlineCheck", "dottedCheck"}, false, kRevisionTan, "Tan"},
        {256 | 2048, {"wordCheck", "strikeCheck"}, false, kColorWhite, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mStyle);
        // Changes the script's own set, so it has to come before Open(), which copies it.
        OVRevisionObject& blue = Revisions().GetRevisions()[1];
        blue.SetStyle(c.mStyle);
        blue.SetFullRevision(c.mFull);
        blue.SetPageColor(c.mPage);
        blue.SetMark("**");
        blue.SetColor(kColorBlue);
        Open();
        Select(1);
        EXPECT_EQ(Field("editRevSetField")->text(), QStringLiteral("Blue"));
        EXPECT_EQ(Field("revisionMarkField")->text(), QStringLiteral("**"));
        // Row 0 stands for a full revision and row 1 for the other choice.
        EXPECT_TRUE(Find<QRadioButton>(c.mFull ? "pageStyleMatrixRow0" : "pageStyleMatrixRow1")
                        ->isChecked());
        for (const char* box :
             {"boldCheck", "underlineCheck", "wordCheck", "dottedCheck", "strikeCheck"}) {
            // Compared as strings, since comparing the char pointers would compare addresses. The
            // five boxes are gone through, so one checked by mistake is found too.
            const bool on = std::find_if(c.mChecked.begin(), c.mChecked.end(), [&](const char* n) {
                                return std::string(n) == box;
                            }) != c.mChecked.end();
            EXPECT_EQ(Box(box)->isChecked(), on) << box;
        }
        EXPECT_EQ(Find<QComboBox>("revisionPageColorPopUpButton")->currentText(),
                  QString::fromUtf8(c.mPageTitle));
        EXPECT_TRUE(IsEqualToQColor(kColorBlue, mController->GetTextColor()));

        // Without a selection the editor empties.
        Table()->selectionModel()->clearSelection();
        // The editor must not keep Blue's values once no row is selected: the texts empty, the
        // checks go, the pop-up returns to its first choice and the colour to black.
        EXPECT_TRUE(Field("editRevSetField")->text().isEmpty());
        EXPECT_TRUE(Field("revisionMarkField")->text().isEmpty());
        EXPECT_FALSE(Box("boldCheck")->isChecked() || Box("underlineCheck")->isChecked());
        EXPECT_EQ(Find<QComboBox>("revisionPageColorPopUpButton")->currentIndex(), 0);
        EXPECT_EQ(mController->GetTextColor(), QColor(Qt::black));
        Button("cancelButton")->click();
        Settle();
    }
}

TEST_F(RevisionsWindowTest, ThePageColourPopUpListsTheTenChoicesWithTheirPictures)
{
    Open();
    auto* popUp = Find<QComboBox>("revisionPageColorPopUpButton");
    const std::vector<const char*> titles{"None",      "Blue", "Pink",   "Yellow", "Green",
                                          "Goldenrod", "Buff", "Salmon", "Cherry", "Tan"};
    // Stops the test on a different count, as the loop uses the pop-up's count to index the ten
    // titles.
    ASSERT_EQ(popUp->count(), 10);
    for (int index = 0; index < popUp->count(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(popUp->itemText(index), QString::fromUtf8(titles[index]));
        // The first choice, "None", is the one without a picture.
        EXPECT_EQ(popUp->itemIcon(index).isNull(), index == 0);
    }
}

TEST_F(RevisionsWindowTest, EditsGoIntoTheSelectedSetAtOnce)
{
    OMRevisionDialogController& controller = Open();
    Select(1);
    // Typing the name renames the set, and the list, as each key goes in.
    Retype(Field("editRevSetField"), QStringLiteral("Navy"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Red", "Navy", "Pink"}));
    // Renaming updates the list while the field is being typed in; losing the selection there
    // would send the next key to no set.
    EXPECT_EQ(controller.SelectedRow(), 1);
    // An empty name is a name.
    Retype(Field("editRevSetField"), QString());
    EXPECT_EQ(ListedNames()[1], "");
    Retype(Field("editRevSetField"), QStringLiteral("Navy"));
    Retype(Field("revisionMarkField"), QStringLiteral("#"));
    // The two boxes add their bits to a style of 0, giving the 516 checked below.
    Click(Box("underlineCheck"));
    Click(Box("dottedCheck"));
    Click(Find<QRadioButton>("pageStyleMatrixRow0"));
    auto* popUp = Find<QComboBox>("revisionPageColorPopUpButton");
    popUp->setCurrentIndex(8);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    emit popUp->activated(8);
    // Hands the colour straight to the controller, with no colour chooser to operate.
    controller.ChooseTextColor(QColor(0, 128, 0));

    OVRevisionsDialog& dialog = mSheet->GetDialog();
    const OVRevisionObject& edited = dialog.GetRevisions()[1];
    EXPECT_EQ(edited.GetName(), "Navy");
    EXPECT_EQ(edited.GetMark(), "#");
    EXPECT_EQ(edited.GetStyle(), 516);
    EXPECT_TRUE(edited.GetFullRevision());
    EXPECT_EQ(edited.GetPageColor(), kRevisionCherry);
    EXPECT_TRUE(IsEqualToQColor(edited.GetColor(), QColor(0, 128, 0)));
    // Nothing reaches the script before OK.
    EXPECT_EQ(Revisions().GetRevisions()[1].GetName(), "Blue");
    // The script's set still has the style it had before the two clicks.
    EXPECT_EQ(Revisions().GetRevisions()[1].GetStyle(), 0);
}

TEST_F(RevisionsWindowTest, NewAndDeleteChangeTheListAndTheSelection)
{
    OMRevisionDialogController& controller = Open();
    Click(Button("newButton"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Red", "Blue", "Pink", "Revision"}));
    // The new set is appended, selected and loaded into the editor, so it can be renamed at once.
    EXPECT_EQ(controller.SelectedRow(), 3);
    EXPECT_EQ(Field("editRevSetField")->text(), QStringLiteral("Revision"));
    EXPECT_EQ(Field("revisionMarkField")->text(), QStringLiteral("*"));

    // The active set is refused.
    Select(0);
    Click(Button("deleteButton"));
    EXPECT_EQ(ListedNames().size(), 4U);
    // One box, the refusal; the active set is not asked about.
    ASSERT_EQ(Dialogs().mMessageBoxes.size(), 1U);
    // Blue marks text: kept on "Don't Delete", deleted on "Delete".
    Dialogs().mNextAnswer = OVDialogFactory::kCancelAnswer;
    Select(1);
    Click(Button("deleteButton"));
    EXPECT_EQ(ListedNames().size(), 4U);
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    Select(1);
    Click(Button("deleteButton"));
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"Red", "Pink", "Revision"}));
    // The last row is selected after the deletion, not row 1, where Pink has taken Blue's place.
    EXPECT_EQ(controller.SelectedRow(), 2);
    // The refusal and the two questions about Blue. The count stays at three below, so Delete
    // without a selection does not even show a message.
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 3U);

    // Without a selection Delete does nothing.
    Table()->selectionModel()->clearSelection();
    Click(Button("deleteButton"));
    EXPECT_EQ(ListedNames().size(), 3U);
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 3U);
}

TEST_F(RevisionsWindowTest, NextSetIsOfferedOnlyBeforeTheLastSetAndMovesOnlyOnContinue)
{
    Revisions().SetActiveRevision(1);
    Open();
    QPushButton* next = Button("nextSetButton");
    ASSERT_TRUE(next->isEnabled());
    Dialogs().mNextAnswer = OVDialogFactory::kCancelAnswer;
    // The first click is answered with Cancel and leaves Blue active; the second, answered with
    // Continue, moves to Pink, the last set, and so disables the button.
    Click(next);
    EXPECT_EQ(Field("revisionSetField")->text(), QStringLiteral("Blue"));
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    Click(next);
    EXPECT_EQ(Field("revisionSetField")->text(), QStringLiteral("Pink"));
    EXPECT_FALSE(next->isEnabled());
    // One question for each of the two clicks.
    EXPECT_EQ(Dialogs().mMessageBoxes.size(), 2U);
    // A new set after the active one offers it again.
    Click(Button("newButton"));
    EXPECT_TRUE(next->isEnabled());
}

TEST_F(RevisionsWindowTest, OKSetsTheMarkPositionFromTheStepperAndHandsEverythingOver)
{
    struct Case
    {
        double mInches;
        // The position in whole points, at 72 to the inch. The fraction is cut, not rounded: 6.999
        // inches are 503.928 points and give 503.
        std::int32_t mPoints;
        const char* mShown;
    };
    const std::vector<Case> cases{{7.75, 558, "7.750\""},
                                  {6.999, 503, "6.999\""},
                                  {0.0, 0, "0.000\""},
                                  // Outside the stepper's range the value is held to it.
                                  {-3.0, 0, "0.000\""},
                                  {25.0, 720, "10.000\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mInches);
        Open();
        auto* stepper = Find<QDoubleSpinBox>("rMarkLocationStepper");
        // The spin box holds the value to its range of 0 to 10 inches, so 25 becomes 10, stored as
        // 720 points.
        stepper->setValue(c.mInches);
        EXPECT_EQ(Field("rMarkLocationField")->text(), QString::fromUtf8(c.mShown));
        Click(Button("okButton"));
        Settle();
        EXPECT_EQ(Revisions().GetRevisionPosition(), c.mPoints);
        // Null once the controller is deleted, which shows that OK closed the window.
        EXPECT_EQ(mController, nullptr);
    }

    // A stored position beyond the range opens held to it.
    Revisions().SetRevisionPosition(2000);
    // 2000 points are about 27.8 inches, beyond the 10 the stepper allows.
    Open();
    EXPECT_EQ(Field("rMarkLocationField")->text(), QStringLiteral("10.000\""));
    // The stepper steps an eighth of an inch.
    Find<QDoubleSpinBox>("rMarkLocationStepper")->stepBy(-2);
    // Two steps down from 10 take off 2 * 0.125 = 0.25 inches.
    EXPECT_EQ(Field("rMarkLocationField")->text(), QStringLiteral("9.750\""));
}

TEST_F(RevisionsWindowTest, OKHandsTheBoxesAndSetsToTheScriptAndMarksItChanged)
{
    // Cleared first, so that the flag checked at the end comes from what the window did and not
    // from the setup.
    Document().SetDirty(false);
    Open();
    Click(Box("revisionModeCheck"));
    Click(Box("showPageColorCheck"));
    // Has to come before the next click: the show-all boxes are disabled until row 2 is chosen.
    // Choosing it checks both, so the click on the mark box then unchecks it.
    Click(ShownRow(2));
    Click(Box("allRevisionMarkCheck"));
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    Select(1);
    Click(Button("deleteButton"));
    Click(Button("okButton"));
    Settle();

    EXPECT_TRUE(Revisions().GetRevisionMode());
    EXPECT_TRUE(Revisions().GetShowRevisionPageColor());
    EXPECT_EQ(Revisions().GetRevisionShown(), 2);
    EXPECT_TRUE(Revisions().GetShowAllRevisions());
    EXPECT_FALSE(Revisions().GetShowAllRevisionMarks());
    EXPECT_EQ(Names(Revisions().GetRevisions()), (std::vector<std::string>{"Red", "Pink"}));
    // Blue's text is plain; Pink's deletion place stays.
    EXPECT_EQ(RevisionIDs(kBlueStart, kBlueEnd), std::vector<std::int32_t>(18, 0));
    // Pink's deletion has id 3 and is not touched by the removal of Blue's id 2.
    EXPECT_EQ(Text().GetDeletionMgr()->GetDeletionRuns().size(), 1U);
    EXPECT_TRUE(Document().IsDirty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RevisionsWindowTest, CancelLeavesTheSavedFileByteForByte)
{
    const std::string before = mFolder / "Before.ovx";
    const std::string after = mFolder / "After.ovx";
    // Saved with the window up, as the writer's file would be.
    ASSERT_TRUE(ShowActive(*Window(*mHost).GetNSWindow()));
    // Work posted by showing the window is done before the first save, so it cannot make the two
    // files differ.
    Settle();
    Document().SaveToFile(OVFile(OVFileSpec(before)));
    Document().SetDirty(false);
    Open();
    Click(Button("newButton"));
    Click(Button("newButton"));
    // Row 4 is the second of the two new sets. It marks no text and goes unasked, while Blue on
    // row 1 is deleted by the answer set here.
    Select(4);
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    Click(Button("deleteButton"));
    Select(1);
    Click(Button("deleteButton"));
    Select(0);
    Retype(Field("editRevSetField"), QStringLiteral("Crimson"));
    // The answer is still kOKAnswer, so the active set moves in the working copy, one more change
    // that Cancel must drop.
    Click(Button("nextSetButton"));
    Click(Box("revisionModeCheck"));
    Find<QDoubleSpinBox>("rMarkLocationStepper")->setValue(3.0);
    // Escape closes the window as Cancel does.
    QTest::keyClick(mController.data(), Qt::Key_Escape);
    Settle();

    EXPECT_EQ(mController, nullptr);
    EXPECT_FALSE(Document().IsDirty());
    Document().SaveToFile(OVFile(OVFileSpec(after)));
    const std::string saved = ParsedFile(before);
    EXPECT_EQ(ParsedFile(after), saved);
    // Guards against comparing two empty results, and shows that the set deleted in the window is
    // still in the file.
    EXPECT_NE(saved.find("Blue"), std::string::npos);
}

TEST_F(RevisionsWindowTest, AfterNextSetAndOKTheReopenedFileHasTheNextSetActive)
{
    const std::string target = mFolder / "Next.ovx";
    Open();
    Click(Button("newButton"));
    // New has selected the set it made, so the typing renames that one.
    Retype(Field("editRevSetField"), QStringLiteral("Gold"));
    Dialogs().mNextAnswer = OVDialogFactory::kOKAnswer;
    Click(Button("nextSetButton"));
    Click(Button("okButton"));
    Settle();
    Document().SaveToFile(OVFile(OVFileSpec(target)));

    // Read into a fresh document, so the values below come from the file and not from the script
    // in memory.
    OMSPDocument reopened;
    ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(target))));
    OVRevisionMgr& read = reopened.GetQuireDocument()->GetSPText()->GetTextData().mRevisionMgr;
    EXPECT_EQ(Names(read.GetRevisions()),
              (std::vector<std::string>{"Red", "Blue", "Pink", "Gold"}));
    // Red at index 0 was active, and one step makes it Blue at index 1; the added set at the end
    // does not shift it.
    EXPECT_EQ(read.GetActiveRevisionIndex(), 1);
    // The new set's id, the first one free after 1 to 3, is kept in the file.
    EXPECT_EQ(read.GetRevisions()[3].GetID(), 4);
}
