#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Edit > Preferences...: three tabs. General: navigation keys,
// capitalisation, the update check, usage analytics and the number of recent
// documents; Auto-save and Backup: auto-saving, its question and interval,
// backups, their count and folder; Format: the Format Assistant before
// printing. The controls show the stored values when the dialog opens; OK
// checks the backup count (1 to 100), then writes every setting and ends with
// 1; Cancel writes nothing and ends with 0.
class OMAppPreferencesDialog : public QDialog
{
public:
    explicit OMAppPreferencesDialog(QWidget* parent = nullptr);

    // Runs the dialog modally; answers its code.
    static int DoPreferencesDialog();

    // The dependent controls follow their check box.
    void OnAutosaveCheckbox();
    void OnBackupCheckbox();
    // The folder chooser titled "Backup directory:"; a confirmed folder
    // fills the path field.
    void OnSelectNewFolderButton();
    // Opens the stored backup folder, not the one in the field.
    void OnOpenBackupFolder();
    void Ok();
    void Cancel();

private:
    void Build();
    void DoGeneralTab();
    void DoAutosaveTab();
    void DoFormatTab();
    void SavePreferences();

    QTabWidget* mTabView = nullptr;
    QCheckBox* mMimicCheckbox = nullptr;
    QCheckBox* mCapitalizeCheckbox = nullptr;
    QCheckBox* mCheckForUpdates = nullptr;
    QCheckBox* mAutomaticallySendAnalytics = nullptr;
    QLabel* mRecentItemsLabel = nullptr;
    QComboBox* mRecentItemsPopUp = nullptr;
    QCheckBox* mSaveEveryCheckbox = nullptr;
    QCheckBox* mAskBeforeSaveCheckbox = nullptr;
    QComboBox* mMinutesPopUp = nullptr;
    QLabel* mMinutesLabel = nullptr;
    QCheckBox* mAutoBackupEnabled = nullptr;
    QLineEdit* mFileCountField = nullptr;
    QLineEdit* mFilePathField = nullptr;
    QPushButton* mSelectNewFolderButton = nullptr;
    QLabel* mBackupFileCountLabel = nullptr;
    QPushButton* mOpenBackupFolderButton = nullptr;
    QCheckBox* mScanCheckbox = nullptr;
    QCheckBox* mAskCheckbox = nullptr;
    bool mHasAutosaveMgr = false;
};
