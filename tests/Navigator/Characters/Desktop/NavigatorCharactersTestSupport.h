/*
 * Opens the test script, completes its cast by hand and switches the palette to the Characters
 * tab, so each test starts with the table and the pane filled. The accessors look their objects up
 * anew on each call, so they follow mCast when a test replaces it. Pickers are modal, so their
 * answer is queued before the action that opens them, and what they offered is kept in members for
 * the test to check afterwards.
 */
#pragma once

// Shared by the Characters tab's tests: the real palette over a script where
// JOHN is in three scenes (speaking in the first and third, present without
// speaking in the fourth) and MARY in two (speaking in the first and
// second), at the Characters tab.

#include "NavigatorPaletteTestSupport.h"
#include "OMCastListTableViewController.h"
#include "OMCharacterPicker.h"
#include "OMCharacterPickerDlgFactory.h"
#include "OMNavCastListController.h"
#include "OMNavCastListNavigatorController.h"
#include "OVCastListDynamicTableDelegate.h"
#include "OVScene.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class NavigatorCharactersTest : public NavigatorPaletteTest
{
protected:
    void SetUp() override
    {
        NavigatorPaletteTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it is asked for
        // here before anything builds on the window.
        if (HasFatalFailure())
            return;
        OMCharacterPickerDlgFactory::Install();
        mCast = &OpenScript({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                             {OVElement::kCharacterType, "JOHN"},
                             {OVElement::kDialogueType, "Morning."},
                             {OVElement::kCharacterType, "MARY"},
                             {OVElement::kDialogueType, "Is it?"},
                             {OVElement::kSceneHeadingType, "EXT. BARN - NIGHT"},
                             {OVElement::kCharacterType, "MARY"},
                             {OVElement::kDialogueType, "Alone at last."},
                             {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
                             {OVElement::kCharacterType, "JOHN"},
                             {OVElement::kDialogueType, "Where now?"},
                             {OVElement::kSceneHeadingType, "INT. FIELD - DUSK"},
                             {OVElement::kActionType, "John sleeps."}});
        OVScript& script = *ScriptOf(*mCast);
        script.RebuildAllSceneCastLists();
        // The cast lists are rebuilt first. The fourth scene has only action text and no cue, so
        // JOHN is added there by hand; the false marks him as not speaking.
        script.GetScene(3).AddCharacter("JOHN", "Asleep\rand dreaming", false);
        script.GetScene(0).SetCharacterArc("MARY", "Doubts him");
        ShowCharacters();
    }
    void TearDown() override
    {
        // The base closes down while the picker factory is still installed. This also runs when
        // SetUp returned early.
        NavigatorPaletteTest::TearDown();
        OMCharacterPickerDlgFactory::Remove();
    }

    // As the writer picks the segment.
    void ShowCharacters()
    {
        mWindow->GetTabBar()->setCurrentIndex(2);
        QApplication::processEvents();
    }

    OVScript& CastScript() const { return *ScriptOf(*mCast); }
    // Valid only while the Characters tab is open: at the Scenes tab GetCastListTop is null.
    // CastTable depends on it too.
    OMNavCastListNavigatorController& Top() const { return *mWindow->GetCastListTop(); }
    OMDynamicTable& CastTable() const { return *Top().GetTable(); }
    OMNavCastListController& Pane() const { return *mWindow->GetCastListPane(); }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> names;
        for (const OVDynamicColumnSpec& spec : CastTable().GetColumns())
            names.push_back(spec.mName);
        return names;
    }
    std::vector<std::string> CastColumn(const std::string& name) const
    {
        std::vector<std::string> values;
        for (int row = 0; row < CastTable().GetRowCount(); ++row)
            values.push_back(CastTable().GetCell(row, name).mValue);
        return values;
    }
    // For JOHN the four rows read 9, -1, 9, 10: speaking, absent, speaking, present without
    // speaking. Sorting ascending by these numbers gives the scene order 2, 1, 3, 4.
    std::vector<int> CastNumbers(const std::string& name) const
    {
        std::vector<int> numbers;
        for (int row = 0; row < CastTable().GetRowCount(); ++row)
            numbers.push_back(static_cast<int>(CastTable().GetCell(row, name).mNumber));
        return numbers;
    }

    // Both are negative so that they cannot be taken for an index of the pop-up; only a choice of
    // 0 or more changes the selection.
    static constexpr int kCancel = -1;
    static constexpr int kOKUntouched = -2;
    // The next picker is answered through its widgets: what it offered,
    // then the choice (an index of the pop-up) and OK, OK untouched, or
    // Cancel.
    void AnswerPicker(int choice)
    {
        // The zero timer fires inside the picker's own event loop, so call this before the action
        // that opens it. If no picker opens, the timer fires at the next processEvents and the
        // assertion fails.
        QTimer::singleShot(0, [this, choice] {
            auto* picker = dynamic_cast<OMCharacterPicker*>(QApplication::activeModalWidget());
            ASSERT_NE(picker, nullptr);
            mPickerTitle = picker->windowTitle().toStdString();
            mOffered.clear();
            for (int item = 0; item < picker->GetCastListPopUp()->count(); ++item)
                mOffered.push_back(picker->GetCastListPopUp()->itemText(item).toStdString());
            // Read before the choice is made, so it tells the state in which the picker opened.
            mPickerOKEnabled = picker->GetOKButton()->isEnabled();
            if (choice >= 0)
                picker->GetCastListPopUp()->setCurrentIndex(choice);
            QTest::mouseClick(choice == kCancel ? picker->GetCancelButton() : picker->GetOKButton(),
                              Qt::LeftButton);
        });
    }
    void Choose(const std::string& title)
    {
        // Takes the title of a header menu item. For the two Show items the call returns only once
        // the picker is answered, so AnswerPicker comes first.
        CastTable().ToggleColumn(OVContextMenuItem(title, 1, true, false, std::string()));
        QApplication::processEvents();
    }

    OMNSDocument* mCast = nullptr;
    // These keep the values of the last picker answered; a call that opens none leaves them as
    // they were.
    std::string mPickerTitle;
    std::vector<std::string> mOffered;
    bool mPickerOKEnabled = false;
};
