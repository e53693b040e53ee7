/*
 * Shows the program's preferences in a modal window of three tabs and writes them back when the
 * user presses OK. The constructor builds the widgets first, then fills each tab from the current
 * settings; from there the widgets alone hold the user's changes. OK checks the backup count, and
 * only a valid one lets the values go to their owners and the window close, while Cancel closes it
 * with nothing written. The check boxes for autosave and for backups enable or disable the
 * controls that depend on them.
 */
#include "OMAppPreferencesDialog.h"

#include "BackupCount.h"
#include "DocumentBackups.h"
#include "OMChooseFolderDialog.h"
#include "OMRecentOpenedMgr.h"
#include "OMStringConversion.h"
#include "OVApp.h"
#include "OVAppPrefs.h"
#include "OVApplicationLauncher.h"
#include "OVAutoSaveMgr.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectorySpec.h"
#include "OVPrintingPrefs.h"
#include "OVString.h"
#include "OVUsageTrackingClient.h"
#include "OVXMLStringKey.h"
#include "PreferenceChoices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <string>

namespace {

QString PreferencesText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// Clears the pop-up first, so filling it again does not double its items. The items are plain
// decimal numbers, which SelectChoice looks up by text and SavePreferences turns back into
// integers.
template <std::size_t N> void FillChoices(QComboBox& popUp, const std::array<int, N>& choices)
{
    popUp.clear();
    for (int choice : choices)
        popUp.addItem(QString::number(choice));
}

// The item titled with the number, as "%d" writes it. A stored number no
// item offers gets an item of its own in its place: OK would otherwise write
// whatever item happened to show.
void SelectChoice(QComboBox& popUp, int value)
{
    int index = popUp.findText(QString::number(value));
    // The new item goes before the first larger one, which keeps a rising list in order: with 5,
    // 10 and 20 offered, a stored 12 goes in at index 2, and a stored 30 at the end.
    if (index < 0) {
        index = 0;
        while (index < popUp.count() && popUp.itemText(index).toInt() < value)
            ++index;
        popUp.insertItem(index, QString::number(value));
    }
    popUp.setCurrentIndex(index);
}

// Null when there is no application object yet or it has no autosave manager; both the loading and
// the saving of the autosave settings allow for that.
OVAutoSaveMgr* PreferencesAutoSaveMgr()
{
    const OVApp* app = OVApp::GetApp();
    return app ? app->GetAutoSaveMgr() : nullptr;
}

// Digits read as far as they go; text that starts with none reads 0.
int BackupCountOf(const QString& text)
{
    // Spaces around the number are dropped and one sign is accepted: " 12 files" reads 12, "-3"
    // reads -3 and "abc" reads 0.
    const std::string digits = text.trimmed().toStdString();
    long long value = 0;
    std::size_t i = 0;
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative || (!digits.empty() && digits[0] == '+'))
        i = 1;
    for (; i < digits.size() && digits[i] >= '0' && digits[i] <= '9'; ++i) {
        value = value * 10 + (digits[i] - '0');
        // Stopping just past a million keeps a long run of digits from overflowing; the value, at
        // most 10000009 here, still fits the int returned.
        if (value > 1000000)
            break;
    }
    return static_cast<int>(negative ? -value : value);
}

} // namespace

// Build must come first: the tab methods write straight into the widgets it makes.
OMAppPreferencesDialog::OMAppPreferencesDialog(QWidget* parent) : QDialog(parent)
{
    Build();
    DoGeneralTab();
    DoAutosaveTab();
    DoFormatTab();
}

// Runs the window until it closes and answers 1 after OK and 0 after Cancel; Escape or the
// window's close button also gives 0, QDialog's own rejected result.
int OMAppPreferencesDialog::DoPreferencesDialog()
{
    OMAppPreferencesDialog dialog;
    return dialog.exec();
}

void OMAppPreferencesDialog::Build()
{
    setObjectName(QStringLiteral("Preference"));
    setWindowTitle(PreferencesText("kPrefsTitle"));
    setModal(true);
    mTabView = new QTabWidget(this);
    mTabView->setObjectName(QStringLiteral("tabView"));

    // The page has no parent until addTab hands it to the tab view. From then on the dialog's
    // destruction deletes it along with the widgets on it, so the member pointers are not to be
    // deleted by hand. The other two pages work the same way.
    auto* general = new QWidget;
    auto* generalColumn = new QVBoxLayout(general);
    mMimicCheckbox = new QCheckBox(PreferencesText("kPrefsMimic"), general);
    mMimicCheckbox->setObjectName(QStringLiteral("mimicCheckbox"));
    mCapitalizeCheckbox = new QCheckBox(PreferencesText("kPrefsCapitalize"), general);
    mCapitalizeCheckbox->setObjectName(QStringLiteral("capitalizeCheckbox"));
    mCheckForUpdates = new QCheckBox(PreferencesText("kPrefsCheckForUpdates"), general);
    mCheckForUpdates->setObjectName(QStringLiteral("checkForUpdates"));
    mAutomaticallySendAnalytics = new QCheckBox(PreferencesText("kPrefsAnalytics"), general);
    mAutomaticallySendAnalytics->setObjectName(QStringLiteral("automaticallySendAnalytics"));
    mRecentItemsLabel = new QLabel(PreferencesText("kPrefsRecentItems"), general);
    mRecentItemsPopUp = new QComboBox(general);
    mRecentItemsPopUp->setObjectName(QStringLiteral("recentItemsPopUp"));
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(mRecentItemsLabel);
    recentRow->addWidget(mRecentItemsPopUp);
    recentRow->addStretch(1);
    // The casts give the braced list a single element type; a mix of QCheckBox pointers and other
    // widget types would otherwise leave nothing to deduce.
    for (QWidget* box :
         {static_cast<QWidget*>(mMimicCheckbox), static_cast<QWidget*>(mCapitalizeCheckbox),
          static_cast<QWidget*>(mCheckForUpdates),
          static_cast<QWidget*>(mAutomaticallySendAnalytics)})
        generalColumn->addWidget(box);
    generalColumn->addLayout(recentRow);
    generalColumn->addStretch(1);
    mTabView->addTab(general, PreferencesText("kPrefsGeneralTab"));

    auto* autosave = new QWidget;
    auto* autosaveColumn = new QVBoxLayout(autosave);
    mSaveEveryCheckbox = new QCheckBox(PreferencesText("kPrefsSaveEvery"), autosave);
    mSaveEveryCheckbox->setObjectName(QStringLiteral("saveEveryCheckbox"));
    mMinutesPopUp = new QComboBox(autosave);
    mMinutesPopUp->setObjectName(QStringLiteral("minutesPopUp"));
    mMinutesLabel = new QLabel(PreferencesText("kPrefsMinutes"), autosave);
    mMinutesLabel->setObjectName(QStringLiteral("minutesLabel"));
    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(mSaveEveryCheckbox);
    everyRow->addWidget(mMinutesPopUp);
    everyRow->addWidget(mMinutesLabel);
    everyRow->addStretch(1);
    mAskBeforeSaveCheckbox = new QCheckBox(PreferencesText("kPrefsAskBeforeSave"), autosave);
    mAskBeforeSaveCheckbox->setObjectName(QStringLiteral("askBeforeSaveCheckbox"));
    mAutoBackupEnabled = new QCheckBox(PreferencesText("kPrefsBackupActive"), autosave);
    mAutoBackupEnabled->setObjectName(QStringLiteral("autoBackupEnabled"));
    mBackupFileCountLabel = new QLabel(PreferencesText("kPrefsBackupCount"), autosave);
    mBackupFileCountLabel->setObjectName(QStringLiteral("backupFileCountLabel"));
    mFileCountField = new QLineEdit(autosave);
    mFileCountField->setObjectName(QStringLiteral("fileCountField"));
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(mBackupFileCountLabel);
    countRow->addWidget(mFileCountField);
    countRow->addStretch(1);
    mFilePathField = new QLineEdit(autosave);
    mFilePathField->setObjectName(QStringLiteral("filePathField"));
    // Read-only, so the path shown comes either from the stored setting or from the folder
    // chooser, never from typing.
    mFilePathField->setReadOnly(true);
    mSelectNewFolderButton = new QPushButton(PreferencesText("kPrefsBackupFolder"), autosave);
    mSelectNewFolderButton->setObjectName(QStringLiteral("selectNewFolderButton"));
    mOpenBackupFolderButton = new QPushButton(PreferencesText("kPrefsOpenBackupFolder"), autosave);
    mOpenBackupFolderButton->setObjectName(QStringLiteral("openBackupFolderButton"));
    auto* folderRow = new QHBoxLayout;
    // The stretch factor gives the path the row's spare width, leaving the button at its natural
    // size.
    folderRow->addWidget(mFilePathField, 1);
    folderRow->addWidget(mSelectNewFolderButton);
    autosaveColumn->addLayout(everyRow);
    autosaveColumn->addWidget(mAskBeforeSaveCheckbox);
    autosaveColumn->addSpacing(12);
    autosaveColumn->addWidget(mAutoBackupEnabled);
    autosaveColumn->addLayout(countRow);
    autosaveColumn->addLayout(folderRow);
    autosaveColumn->addWidget(mOpenBackupFolderButton, 0, Qt::AlignLeft);
    autosaveColumn->addStretch(1);
    mTabView->addTab(autosave, PreferencesText("kPrefsAutosaveTab"));

    auto* format = new QWidget;
    auto* formatColumn = new QVBoxLayout(format);
    mScanCheckbox = new QCheckBox(PreferencesText("kPrefsScan"), format);
    mScanCheckbox->setObjectName(QStringLiteral("scanCheckbox"));
    mAskCheckbox = new QCheckBox(PreferencesText("kPrefsAsk"), format);
    mAskCheckbox->setObjectName(QStringLiteral("askCheckbox"));
    formatColumn->addWidget(mScanCheckbox);
    formatColumn->addWidget(mAskCheckbox);
    formatColumn->addStretch(1);
    mTabView->addTab(format, PreferencesText("kPrefsFormatTab"));

    auto* cancel = new QPushButton(PreferencesText("kPrefsCancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* ok = new QPushButton(PreferencesText("kPrefsOK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // Enter presses OK unless another button has the focus.
    ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto* column = new QVBoxLayout(this);
    column->addWidget(mTabView);
    column->addLayout(buttons);

    // Connected before the stored values are loaded, so the setChecked calls in DoAutosaveTab
    // already reach these handlers. They must therefore rely only on widgets that Build has made.
    connect(mSaveEveryCheckbox, &QCheckBox::toggled, this, [this] { OnAutosaveCheckbox(); });
    connect(mAutoBackupEnabled, &QCheckBox::toggled, this, [this] { OnBackupCheckbox(); });
    connect(mSelectNewFolderButton, &QPushButton::clicked, this,
            [this] { OnSelectNewFolderButton(); });
    connect(mOpenBackupFolderButton, &QPushButton::clicked, this, [this] { OnOpenBackupFolder(); });
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Cancel(); });
}

void OMAppPreferencesDialog::DoGeneralTab()
{
    mMimicCheckbox->setChecked(OVAppPrefs::GetNavigationKeysMimicWord());
    mCapitalizeCheckbox->setChecked(OVAppPrefs::GetInstance().mCapitalize);
    mCheckForUpdates->setChecked(OVAppPrefs::GetInstance().GetAutoCheckForUpdates());
    mAutomaticallySendAnalytics->setChecked(OVUsageTrackingClient::IsUsageTrackingEnabled());
    mAutomaticallySendAnalytics->show();
    FillChoices(*mRecentItemsPopUp, kRecentItemChoices);
    // Without a recent-files manager the pop-up shows the default maximum, and SavePreferences
    // then skips this setting.
    const OMRecentOpenedMgr* recent = OMRecentOpenedMgr::GetCurrent();
    SelectChoice(*mRecentItemsPopUp,
                 recent ? recent->GetMaximum() : OMRecentOpenedMgr::kDefaultMaximum);
}

// Loads the autosave and backup settings, then brings the dependent controls into line with the
// two check boxes.
void OMAppPreferencesDialog::DoAutosaveTab()
{
    FillChoices(*mMinutesPopUp, kAutosaveMinuteChoices);
    if (const OVAutoSaveMgr* autosave = PreferencesAutoSaveMgr()) {
        // Remembers that the controls show real settings. Had no manager been there, they would
        // hold only their starting states, and SavePreferences must not write those to a manager
        // that turns up later.
        mHasAutosaveMgr = true;
        mSaveEveryCheckbox->setChecked(autosave->IsEnabled());
        mAskBeforeSaveCheckbox->setChecked(autosave->IsAskingFirst());
        SelectChoice(*mMinutesPopUp, autosave->GetInterval());
    }
    mAutoBackupEnabled->setChecked(IsBackupActive());
    mFileCountField->setText(QString::number(GetBackupMaxFiles()));
    mFilePathField->setText(NativePathToQString(GetBackupFolder().GetPath()));
    // The toggled signal comes only when a box changes. A box that starts unchecked and is loaded
    // as unchecked sends none, so without these direct calls its dependent controls would stay
    // enabled.
    OnAutosaveCheckbox();
    OnBackupCheckbox();
}

void OMAppPreferencesDialog::DoFormatTab()
{
    mScanCheckbox->setChecked(OVPrintingPrefs::GetRunFormatAssistant());
    mAskCheckbox->setChecked(OVPrintingPrefs::GetRunFormatAssistantAsk());
}

// Only enables or disables; the values in the greyed controls stay and are still saved on OK, so
// turning autosave back on finds the same interval.
void OMAppPreferencesDialog::OnAutosaveCheckbox()
{
    const bool on = mSaveEveryCheckbox->isChecked();
    mAskBeforeSaveCheckbox->setEnabled(on);
    mMinutesPopUp->setEnabled(on);
    // A disabled label shows in the disabled text colour.
    mMinutesLabel->setEnabled(on);
}

// The button that opens the backup folder is left out on purpose of use: existing backups can be
// looked at while backups are off.
void OMAppPreferencesDialog::OnBackupCheckbox()
{
    const bool on = mAutoBackupEnabled->isChecked();
    mFileCountField->setEnabled(on);
    mSelectNewFolderButton->setEnabled(on);
    mBackupFileCountLabel->setEnabled(on);
    mFilePathField->setEnabled(on);
}

// Changes only the path shown. The stored folder follows in SavePreferences, so Cancel after
// choosing a folder leaves the old one in place.
void OMAppPreferencesDialog::OnSelectNewFolderButton()
{
    const std::string current = mFilePathField->text().toStdString();
    // Stays a default spec when no path is shown or there is no directory factory; the chooser is
    // opened with it all the same.
    OVDirectorySpec initial;
    if (OVDirectoryFactory* factory = OVDirectoryFactory::Instance(); factory && !current.empty())
        initial = factory->GetDirectorySpecForPath(current);
    OMChooseFolderDialog chooser(initial, "Backup directory:");
    if (chooser.Run() != OMChooseFolderDialog::kChosen)
        return;
    mFilePathField->setText(NativePathToQString(chooser.GetDirectory().GetDirectory().GetPath()));
}

// Opens the folder in the settings, not the one in the path field: a folder just chosen counts
// only after OK. Does nothing when there is no launcher.
void OMAppPreferencesDialog::OnOpenBackupFolder()
{
    if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
        launcher->OpenFile(GetBackupFolder().GetPath());
}

void OMAppPreferencesDialog::Ok()
{
    const int count = BackupCountOf(mFileCountField->text());
    // A refused count leaves the window open with the user's entries intact and nothing saved. The
    // count is checked even while backups are off, because it is stored either way.
    if (!ValidateBackupCount(count, kMinimumBackupCount, kMaximumBackupCount))
        return;
    SavePreferences();
    done(1);
}

void OMAppPreferencesDialog::Cancel()
{
    done(0);
}

// Hands each widget's value to the object that keeps it. Ok calls this only after the count has
// passed its check, so the field read again below gives that same accepted number.
void OMAppPreferencesDialog::SavePreferences()
{
    OVAppPrefs& settings = OVAppPrefs::GetInstance();
    OVAppPrefs::SetNavigationKeysMimicWord(mMimicCheckbox->isChecked());
    settings.mCapitalize = mCapitalizeCheckbox->isChecked();
    settings.SetAutoCheckForUpdates(mCheckForUpdates->isChecked());
    OVUsageTrackingClient::SetUsageTrackingEnabled(mAutomaticallySendAnalytics->isChecked());
    if (OMRecentOpenedMgr* recent = OMRecentOpenedMgr::GetCurrent())
        recent->SetMaximum(mRecentItemsPopUp->currentText().toInt());
    // Both conditions are needed: the manager must exist now, and it must have existed when the
    // tab was loaded.
    if (OVAutoSaveMgr* autosave = PreferencesAutoSaveMgr(); autosave && mHasAutosaveMgr) {
        autosave->SetEnabled(mSaveEveryCheckbox->isChecked());
        autosave->SetAskingFirst(mAskBeforeSaveCheckbox->isChecked());
        autosave->SetInterval(mMinutesPopUp->currentText().toInt());
        autosave->SavePreferences();
    }
    SetBackupActive(mAutoBackupEnabled->isChecked());
    SetBackupMaxFiles(BackupCountOf(mFileCountField->text()));
    // An empty path field, or a missing directory factory, leaves the stored backup folder as it
    // was.
    if (OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
        factory && !mFilePathField->text().isEmpty())
        SetBackupFolder(factory->GetDirectorySpecForPath(mFilePathField->text().toStdString()));
    OVPrintingPrefs::SetRunFormatAssistant(mScanCheckbox->isChecked());
    OVPrintingPrefs::SetRunFormatAssistantAsk(mAskCheckbox->isChecked());
    // The settings object is written at exit; this run's choices must not
    // wait for it.
    settings.Save();
}
