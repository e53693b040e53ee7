/*
 * Drives the preferences dialog through its named controls and compares what it shows and writes
 * with the settings behind it. The fixture replaces the launcher and the folder chooser for the
 * whole process, so clicks are recorded or answered from a prepared string, and puts things back
 * afterwards. The dialog takes its values from the settings when it is built, so the tests store
 * settings first and construct the dialog after. Most settings are then read back through the
 * managers and preference classes the program itself uses.
 */
#include "OMAppPreferencesDialog.h"
#include "DocumentBackups.h"
#include "LaunchedProgramTestSupport.h"
#include "OMChooseFolderDialog.h"
#include "OMRecentOpenedMgr.h"
#include "OVApp.h"
#include "OVAppPrefs.h"
#include "OVApplicationLauncher.h"
#include "OVAutoSaveMgr.h"
#include "OVCorePreferenceKeys.h"
#include "OVDirectoryFactory.h"
#include "OVPreference.h"
#include "OVPrintingPrefs.h"
#include "OVUsageTrackingClient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// Collects what the dialog asks the launcher to open.
class PreferencesRecordingLauncher : public OVApplicationLauncher
{
public:
    // Keeps a reference, not a copy, so the record can still be read by the test that owns the
    // list. The list must outlive the launcher.
    explicit PreferencesRecordingLauncher(std::vector<std::string>& opened) : mOpened(opened) {}
    void OpenURL(const std::string& url) override { mOpened.push_back(url); }
    // Files and URLs go into the same list in the order asked, and nothing is really opened.
    void OpenFile(const std::string& path) override { mOpened.push_back(path); }

private:
    std::vector<std::string>& mOpened;
};

// The answer the replaced folder chooser gives. It is a function static because the chooser lambda
// captures nothing, and it lasts from one test to the next in the same process, so a test sets or
// clears it before clicking the button.
std::string& PreferencesChooserAnswer()
{
    static std::string answer;
    return answer;
}

// The preferences dialog on the launched program: its real settings file,
// autosave manager and recent-documents manager. Usage tracking stays off so
// that no helper is started.
class OMAppPreferencesDialogTest : public LaunchedProgramTest
{
protected:
    // The capitalize setting is a plain member of a process-wide object, so its value is saved
    // here, before a test can change it.
    OMAppPreferencesDialogTest() : mSavedCapitalize(OVAppPrefs::GetInstance().mCapitalize)
    {
        OVPreference().SetBool(kUsageTrackingEnabledPrefKey, false);
        // The launcher is handed over with new and destroyed by DeleteInstance in the destructor.
        OVApplicationLauncher::SetInstance(new PreferencesRecordingLauncher(mOpened));
        OMChooseFolderDialog::SetChooserForTests(
            [](const std::string&) { return PreferencesChooserAnswer(); });
    }
    // Undoes the process-wide replacements so that later tests don't meet them. The launcher goes
    // while mOpened still exists, since members are destroyed only after this body has run.
    ~OMAppPreferencesDialogTest() override
    {
        OMChooseFolderDialog::SetChooserForTests(nullptr);
        OVApplicationLauncher::DeleteInstance();
        OVAppPrefs::GetInstance().mCapitalize = mSavedCapitalize;
    }

    // Finds a control by its type and object name, so renaming an object in the dialog shows up
    // here with the name that was looked for. EXPECT is used because ASSERT can't stand in a
    // function that returns a value.
    template <typename Widget> static Widget* Control(QDialog& dialog, const char* name)
    {
        auto* widget = dialog.findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Dereferences the application's manager, so the application must be up and have one.
    static OVAutoSaveMgr& AutoSave() { return *OVApp::GetApp()->GetAutoSaveMgr(); }
    static void ClickOK(QDialog& dialog)
    {
        // A real mouse click goes through the button as a writer's would, so a disabled button
        // would not react.
        QTest::mouseClick(Control<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    }
    static bool StoredBool(const std::string& key, bool absent)
    {
        // The value starts as the caller's fallback, which is what comes back if GetBool writes
        // nothing. Passing the opposite of the expected value therefore proves that something was
        // stored.
        bool value = absent;
        OVPreference().GetBool(key, value);
        return value;
    }

    bool mSavedCapitalize;
    // What the launcher was asked to open, in order. The recording launcher writes into it through
    // its reference.
    std::vector<std::string> mOpened;
};

// On a first start nothing is stored: the box is clear and the writer
// chooses; OK then keeps it off.
TEST_F(OMAppPreferencesDialogTest, UsageDataIsSentOnlyOnceTheWriterTicksTheBox)
{
    // The fixture has stored false, so the key must go to get the state of a first start.
    OVPreference().RemoveKey(kUsageTrackingEnabledPrefKey);
    OMAppPreferencesDialog dialog;
    dialog.show();
    auto* box = Control<QCheckBox>(dialog, "automaticallySendAnalytics");
    EXPECT_EQ(box->text(), "Automatically send anonymous usage data");
    EXPECT_FALSE(box->isChecked());
    // Opening the dialog alone must not turn tracking on.
    EXPECT_FALSE(OVUsageTrackingClient::IsUsageTrackingEnabled());
    ClickOK(dialog);
    EXPECT_FALSE(StoredBool(kUsageTrackingEnabledPrefKey, false));
    EXPECT_FALSE(OVUsageTrackingClient::IsUsageTrackingEnabled());
    EXPECT_FALSE(OVUsageTrackingClient::IsConnected());
}

// Opens the dialog twice: once with nothing stored by the test and once after each setting has
// been given a known value. The first dialog has its own scope, so it is gone before the settings
// change.
TEST_F(OMAppPreferencesDialogTest, TheControlsShowTheStoredValuesOrTheDefaults)
{
    // Both managers are dereferenced below, so the test stops here if one is missing.
    ASSERT_NE(OVApp::GetApp()->GetAutoSaveMgr(), nullptr);
    ASSERT_NE(OMRecentOpenedMgr::GetCurrent(), nullptr);
    {
        // Nothing stored: the defaults.
        OMAppPreferencesDialog dialog;
        EXPECT_TRUE(Control<QCheckBox>(dialog, "mimicCheckbox")->isChecked());
        EXPECT_EQ(Control<QComboBox>(dialog, "recentItemsPopUp")->currentText(), "15");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "autoBackupEnabled")->isChecked());
        EXPECT_EQ(Control<QLineEdit>(dialog, "fileCountField")->text(), "50");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "scanCheckbox")->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(dialog, "askCheckbox")->isChecked());
        // The interval is compared with the manager's own value, not with a fixed number of
        // minutes.
        EXPECT_EQ(Control<QComboBox>(dialog, "minutesPopUp")->currentText(),
                  QString::number(AutoSave().GetInterval()));
    }
    // Where a default was checked above, the value stored now differs from it, such as 30 recent
    // items instead of 15 and 7 backups instead of 50. A dialog that ignored the settings would
    // fail.
    OVAppPrefs::SetNavigationKeysMimicWord(false);
    OVAppPrefs::GetInstance().mCapitalize = false;
    OVAppPrefs::GetInstance().SetAutoCheckForUpdates(false);
    OMRecentOpenedMgr::GetCurrent()->SetMaximum(30);
    AutoSave().SetEnabled(true);
    AutoSave().SetAskingFirst(false);
    AutoSave().SetInterval(5);
    SetBackupActive(false);
    SetBackupMaxFiles(7);
    std::filesystem::create_directories(mFolder / "Backups");
    SetBackupFolder(OVDirectoryFactory::Instance()->GetDirectorySpecForPath(mFolder / "Backups"));
    OVPrintingPrefs::SetRunFormatAssistant(false);
    OVPrintingPrefs::SetRunFormatAssistantAsk(false);

    OMAppPreferencesDialog dialog;
    auto* tabs = Control<QTabWidget>(dialog, "tabView");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "General");
    EXPECT_EQ(tabs->tabText(1), "Auto-save and Backup");
    EXPECT_EQ(tabs->tabText(2), "Format");
    EXPECT_FALSE(Control<QCheckBox>(dialog, "mimicCheckbox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "capitalizeCheckbox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "checkForUpdates")->isChecked());
    // Clear because the fixture stored false.
    EXPECT_FALSE(Control<QCheckBox>(dialog, "automaticallySendAnalytics")->isChecked());
    auto* recent = Control<QComboBox>(dialog, "recentItemsPopUp");
    QStringList recentChoices;
    for (int i = 0; i < recent->count(); ++i)
        recentChoices << recent->itemText(i);
    // The whole list is compared, order included. The 30 stored above is one of the choices, so it
    // can be the selected one.
    EXPECT_EQ(recentChoices, QStringList({"1", "5", "10", "15", "30", "60"}));
    EXPECT_EQ(recent->currentText(), "30");
    EXPECT_TRUE(Control<QCheckBox>(dialog, "saveEveryCheckbox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "askBeforeSaveCheckbox")->isChecked());
    auto* minutes = Control<QComboBox>(dialog, "minutesPopUp");
    QStringList minuteChoices;
    for (int i = 0; i < minutes->count(); ++i)
        minuteChoices << minutes->itemText(i);
    EXPECT_EQ(minuteChoices, QStringList({"3", "5", "10", "15", "30", "60"}));
    EXPECT_EQ(minutes->currentText(), "5");
    EXPECT_FALSE(Control<QCheckBox>(dialog, "autoBackupEnabled")->isChecked());
    EXPECT_EQ(Control<QLineEdit>(dialog, "fileCountField")->text(), "7");
    // Only the beginning is compared, so a separator at the end of the shown path makes no
    // difference.
    EXPECT_TRUE(Control<QLineEdit>(dialog, "filePathField")
                    ->text()
                    .startsWith(QString::fromStdString(mFolder / "Backups")));
    EXPECT_FALSE(Control<QCheckBox>(dialog, "scanCheckbox")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "askCheckbox")->isChecked());
    // Backups off at open: their controls follow at once.
    EXPECT_FALSE(Control<QLineEdit>(dialog, "fileCountField")->isEnabled());
}

TEST_F(OMAppPreferencesDialogTest, TheDependentControlsFollowTheirCheckBoxesAtOnce)
{
    // Both features start switched on, so the first pass of the loop, with false, is a real
    // change. Setting a check box to the state it already has emits no toggled signal.
    AutoSave().SetEnabled(true);
    SetBackupActive(true);
    OMAppPreferencesDialog dialog;
    dialog.show();
    auto* saveEvery = Control<QCheckBox>(dialog, "saveEveryCheckbox");
    auto* backups = Control<QCheckBox>(dialog, "autoBackupEnabled");
    const std::vector<QWidget*> autosaveDependents = {
        Control<QCheckBox>(dialog, "askBeforeSaveCheckbox"),
        Control<QComboBox>(dialog, "minutesPopUp"), Control<QLabel>(dialog, "minutesLabel")};
    const std::vector<QWidget*> backupDependents = {
        Control<QLineEdit>(dialog, "fileCountField"),
        Control<QPushButton>(dialog, "selectNewFolderButton"),
        Control<QLabel>(dialog, "backupFileCountLabel"),
        Control<QLineEdit>(dialog, "filePathField")};
    for (bool on : {false, true}) {
        // No OK is pressed: the dependents have to follow the box itself, first to disabled and
        // then back to enabled.
        saveEvery->setChecked(on);
        for (QWidget* widget : autosaveDependents)
            EXPECT_EQ(widget->isEnabled(), on) << widget->objectName().toStdString();
        backups->setChecked(on);
        for (QWidget* widget : backupDependents)
            EXPECT_EQ(widget->isEnabled(), on) << widget->objectName().toStdString();
    }
    // The open-folder button stays: it opens the stored folder.
    EXPECT_TRUE(Control<QPushButton>(dialog, "openBackupFolderButton")->isEnabled());
}

TEST_F(OMAppPreferencesDialogTest, TheChosenFolderFillsThePathOnlyOnConfirmAndOpenShowsTheStoredOne)
{
    std::filesystem::create_directories(mFolder / "Stored");
    std::filesystem::create_directories(mFolder / "Chosen");
    SetBackupFolder(OVDirectoryFactory::Instance()->GetDirectorySpecForPath(mFolder / "Stored"));
    // Read back through the getter so that the later comparisons use the program's own spelling of
    // the path.
    const std::string stored = GetBackupFolder().GetPath();
    OMAppPreferencesDialog dialog;
    auto* path = Control<QLineEdit>(dialog, "filePathField");
    const QString before = path->text();

    // An empty answer stands for a cancelled chooser, and the field must keep its text. Clearing
    // also removes what an earlier test may have left.
    PreferencesChooserAnswer().clear();
    QTest::mouseClick(Control<QPushButton>(dialog, "selectNewFolderButton"), Qt::LeftButton);
    EXPECT_EQ(path->text(), before);
    PreferencesChooserAnswer() = mFolder / "Chosen";
    QTest::mouseClick(Control<QPushButton>(dialog, "selectNewFolderButton"), Qt::LeftButton);
    EXPECT_TRUE(path->text().startsWith(QString::fromStdString(mFolder / "Chosen")));

    // The field already shows Chosen, but that has not been confirmed with OK, so the button must
    // open Stored.
    QTest::mouseClick(Control<QPushButton>(dialog, "openBackupFolderButton"), Qt::LeftButton);
    // Comparing the whole list also shows that the clicks on the chooser button opened nothing.
    EXPECT_EQ(mOpened, (std::vector<std::string>{stored}));
    // Cancel keeps the stored folder.
    QTest::mouseClick(Control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
    // Zero is QDialog::Rejected; an accepted dialog gives 1.
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(GetBackupFolder().GetPath(), stored);
}

TEST_F(OMAppPreferencesDialogTest, OKRefusesABackupCountOutsideOneToAHundredAndWritesNothing)
{
    // Both ends of the range, 1 and 100, are accepted and their neighbours 0 and 101 refused.
    // Spaces around a number are ignored, so \" 12 \" stores 12. For refused texts mStored is not
    // looked at.
    const struct
    {
        const char* mText;
        bool mAccepted;
        int mStored;
    } cases[] = {
        {"0", false, 0}, {"101", false, 0}, {"abc", false, 0},  {"-4", false, 0},
        {"", false, 0},  {"1", true, 1},    {"100", true, 100}, {" 12 ", true, 12},
    };
    for (const auto& c : cases) {
        // Reset on each pass, because an accepted case leaves its own count stored.
        SetBackupMaxFiles(50);
        // A second setting as a witness: it is stored as true and unticked in the dialog. After a
        // refusal it must still be true, which shows that the count is checked before anything is
        // written.
        OVAppPrefs::SetNavigationKeysMimicWord(true);
        // Boxes from the case before are dropped, so the count of one below belongs to this case
        // alone.
        mDialogs.Factory().mMessageBoxes.clear();
        OMAppPreferencesDialog dialog;
        dialog.show();
        Control<QCheckBox>(dialog, "mimicCheckbox")->setChecked(false);
        Control<QLineEdit>(dialog, "fileCountField")->setText(c.mText);
        ClickOK(dialog);
        if (!c.mAccepted) {
            // ASSERT, because front() on an empty list is undefined.
            ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u) << c.mText;
            EXPECT_EQ(mDialogs.Factory().mMessageBoxes.front().mMessage,
                      "Enter a number of backups between 1 and 100.");
            // The dialog stays open so that the writer can correct the number.
            EXPECT_TRUE(dialog.isVisible()) << c.mText;
            EXPECT_EQ(GetBackupMaxFiles(), 50) << c.mText;
            EXPECT_TRUE(OVAppPrefs::GetNavigationKeysMimicWord()) << c.mText;
            continue;
        }
        EXPECT_TRUE(mDialogs.Factory().mMessageBoxes.empty()) << c.mText;
        EXPECT_FALSE(dialog.isVisible()) << c.mText;
        EXPECT_EQ(dialog.result(), 1) << c.mText;
        EXPECT_EQ(GetBackupMaxFiles(), c.mStored) << c.mText;
        EXPECT_FALSE(OVAppPrefs::GetNavigationKeysMimicWord()) << c.mText;
    }
}

// Makes the same changes in two dialogs, leaving the first with Cancel and the second with OK.
// Cancel goes first, so its checks run against untouched settings.
TEST_F(OMAppPreferencesDialogTest, OKWritesEverySettingAndCancelNone)
{
    // These starting values are the opposite of, or differ from, what the changes below enter, so
    // each write by OK can be seen.
    OVAppPrefs::GetInstance().mCapitalize = true;
    AutoSave().SetEnabled(true);
    AutoSave().SetAskingFirst(true);
    AutoSave().SetInterval(15);
    OVPreference().SetBool(kUsageTrackingEnabledPrefKey, true);
    std::filesystem::create_directories(mFolder / "Chosen");

    // The dependent controls are changed before their check box is cleared, the order a writer has
    // to follow, since clearing it disables them.
    const auto change = [](QDialog& dialog) {
        Control<QCheckBox>(dialog, "mimicCheckbox")->setChecked(false);
        Control<QCheckBox>(dialog, "capitalizeCheckbox")->setChecked(false);
        Control<QCheckBox>(dialog, "checkForUpdates")->setChecked(false);
        Control<QCheckBox>(dialog, "automaticallySendAnalytics")->setChecked(false);
        Control<QComboBox>(dialog, "recentItemsPopUp")->setCurrentText("5");
        Control<QCheckBox>(dialog, "askBeforeSaveCheckbox")->setChecked(false);
        Control<QComboBox>(dialog, "minutesPopUp")->setCurrentText("30");
        Control<QCheckBox>(dialog, "saveEveryCheckbox")->setChecked(false);
        Control<QLineEdit>(dialog, "fileCountField")->setText("9");
        Control<QCheckBox>(dialog, "autoBackupEnabled")->setChecked(false);
        Control<QCheckBox>(dialog, "scanCheckbox")->setChecked(false);
        Control<QCheckBox>(dialog, "askCheckbox")->setChecked(false);
    };
    {
        OMAppPreferencesDialog dialog;
        dialog.show();
        change(dialog);
        QTest::mouseClick(Control<QPushButton>(dialog, "cancelButton"), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), 0);
    }
    EXPECT_TRUE(OVAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_TRUE(OVAppPrefs::GetInstance().mCapitalize);
    EXPECT_TRUE(AutoSave().IsEnabled());
    // Still the default of 15, not the 5 chosen in the cancelled dialog.
    EXPECT_EQ(OMRecentOpenedMgr::GetCurrent()->GetMaximum(), 15);
    EXPECT_TRUE(IsBackupActive());

    OMAppPreferencesDialog dialog;
    dialog.show();
    change(dialog);
    PreferencesChooserAnswer() = mFolder / "Chosen";
    // The changes left backups off, which disables the folder button, and a click on a disabled
    // button does nothing. The box is ticked for the click and cleared again so that OK still
    // stores backups as off.
    Control<QCheckBox>(dialog, "autoBackupEnabled")->setChecked(true);
    QTest::mouseClick(Control<QPushButton>(dialog, "selectNewFolderButton"), Qt::LeftButton);
    Control<QCheckBox>(dialog, "autoBackupEnabled")->setChecked(false);
    ClickOK(dialog);
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_FALSE(OVAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_FALSE(OVAppPrefs::GetInstance().mCapitalize);
    EXPECT_FALSE(OVAppPrefs::GetInstance().GetAutoCheckForUpdates());
    // With true as the fallback, false can only come from a stored value.
    EXPECT_FALSE(StoredBool(kUsageTrackingEnabledPrefKey, true));
    EXPECT_EQ(OMRecentOpenedMgr::GetCurrent()->GetMaximum(), 5);
    EXPECT_FALSE(AutoSave().IsEnabled());
    EXPECT_FALSE(AutoSave().IsAskingFirst());
    EXPECT_EQ(AutoSave().GetInterval(), 30);
    EXPECT_FALSE(IsBackupActive());
    // The count and the folder are written even though backups are now off.
    EXPECT_EQ(GetBackupMaxFiles(), 9);
    // Asks the file system whether both paths lead to the same folder, so differences in spelling
    // don't matter. Both must exist for this.
    EXPECT_TRUE(std::filesystem::equivalent(GetBackupFolder().GetPath(), mFolder / "Chosen"));
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistant());
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistantAsk());
    // The next launch reads them: the autosave settings are stored now.
    OVAutoSaveMgr reread;
    EXPECT_FALSE(reread.IsEnabled());
    EXPECT_EQ(reread.GetInterval(), 30);
    // A newly built manager has to get the 5 from storage, not from the memory of the one the
    // dialog changed.
    OMRecentOpenedMgr next;
    EXPECT_EQ(next.GetMaximum(), 5);
}
