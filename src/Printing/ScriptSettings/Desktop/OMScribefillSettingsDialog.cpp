/*
 * Edits a script's Scribefill lists, its two separators and the manager's options in one tabbed
 * dialog. mRows stands between the current list and the table: BuildTable fills it from the list,
 * the buttons, the edit field and drops change it, and ReloadTable shows it again. Renames and new
 * items go to the list at once, while deletions and moves stay in mRows until
 * SynchronizeCurrentArray hands the remaining entry indexes over. That has to happen before
 * another list is selected or this one is sorted, because the indexes refer to the list as it was
 * when they were read.
 */
#include "OMScribefillSettingsDialog.h"

#include "OMScribefillListTable.h"
#include "OMStringConversion.h"
#include "OVDialogFactory.h"
#include "OVDialogType.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillMgr.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Shared by all dialogs and returned by reference, so that the static setter can replace the
// runner before a dialog exists.
OMScribefillSettingsDialog::Runner& ScribefillTestRunner()
{
    static OMScribefillSettingsDialog::Runner runner;
    return runner;
}

OMScribefillSettingsDialog::ColorPanel& ScribefillColorPanel()
{
    static OMScribefillSettingsDialog::ColorPanel panel;
    return panel;
}

// A reference to the pointer itself, so the constructor and the destructor can assign through it.
OMScribefillSettingsDialog*& CurrentScribefillSettings()
{
    static OMScribefillSettingsDialog* current = nullptr;
    return current;
}

QString ScribefillText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// Turns a null text into an exception. The constructor calls this while initialising its bases, so
// a document without a text fails before any of the dialog's own widgets is made.
OVSPText* ScribefillTextOf(OVSPDocument& document)
{
    OVSPText* text = document.GetSPText();
    if (!text)
        throw std::logic_error("a script document without its text");
    return text;
}

// The list pop-up's items, in the order of the list kinds from 1.
const char* const kListItems[] = {"kScribefillCharacterList", "kScribefillExtensionList",
                                  "kScribefillIntroList",     "kScribefillLocationList",
                                  "kScribefillTimeList",      "kScribefillTransitionList"};
// Zero-based positions in kListItems, and so pop-up indexes too: these two lists are the ones with
// a separator. Reordering the items means changing both numbers.
constexpr int kIntroItem = 2;
constexpr int kTimeItem = 4;

// Object name of the lists page, not a text on show. The tab handler knows the page by it,
// whatever the tab's position or translated title.
const QString kListsTab = QStringLiteral("Lists");

} // namespace

// Builds the widgets, fills them, and connects the signals last. Filling the pop-up and adding the
// tabs therefore triggers no handler; a tab signal before InitScribefillOption would write unset
// check boxes to the preferences.
OMScribefillSettingsDialog::OMScribefillSettingsDialog(OVSPDocument& document, QWidget* parent)
    : OMWindowController(parent), OVScribefillDialog(ScribefillTextOf(document)),
      mDocument(document), mMultiPanelView(new QTabWidget(this)), mListPopUp(new QComboBox(this)),
      mListTable(new OMScribefillListTable(this)), mEditText(new QLineEdit(this)),
      mNewButton(new QPushButton(ScribefillText("kScribefillNew"), this)),
      mRebuildButton(new QPushButton(ScribefillText("kScribefillRebuild"), this)),
      mAlphabetizeButton(new QPushButton(ScribefillText("kScribefillAlphabetize"), this)),
      mDeleteButton(new QPushButton(ScribefillText("kScribefillDelete"), this)),
      mSeparatorContainer(new QGroupBox(ScribefillText("kScribefillSeparator"), this)),
      mEditSeparatorText(new QLineEdit(this)),
      mScribefillCharCheck(new QCheckBox(ScribefillText("kScribefillCharacterOption"), this)),
      mScribefillSlugCheck(new QCheckBox(ScribefillText("kScribefillSceneHeadingOption"), this)),
      mScribefillTransCheck(new QCheckBox(ScribefillText("kScribefillTransitionOption"), this)),
      mGuessCharacterCheck(new QCheckBox(ScribefillText("kScribefillGuessOption"), this)),
      mTabToCharacterExtCheck(new QCheckBox(ScribefillText("kScribefillTabOption"), this)),
      mAlphabetizeCheck(new QCheckBox(ScribefillText("kScribefillAlphabetizeOption"), this)),
      mAutoPositionWindowCheck(new QCheckBox(ScribefillText("kScribefillPositionOption"), this)),
      mUseScribefillWindowCheck(new QCheckBox(ScribefillText("kScribefillWindowOption"), this)),
      mColorPicker(new QPushButton(this)),
      mColorPickerLabel(new QLabel(ScribefillText("kScribefillColorOption"), this)),
      mOkButton(new QPushButton(ScribefillText("kScribefillOK"), this)),
      mCancelButton(new QPushButton(ScribefillText("kScribefillCancel"), this))
{
    setObjectName(QStringLiteral("ScribefillSettingsDialog"));
    setWindowTitle(ScribefillText("kScribefillSettingsTitle"));
    // No list is on show until the pop-up picks one.
    SetCurrentList(nullptr);
    CurrentScribefillSettings() = this;

    // Made without a parent because addTab hands the page to the tab widget. The layouts likewise
    // move the controls, created as children of the dialog, onto their pages.
    auto* listPanel = new QWidget;
    listPanel->setObjectName(kListsTab);
    auto* lists = new QGridLayout(listPanel);
    lists->addWidget(mListPopUp, 0, 0, 1, 2);
    lists->addWidget(mListTable, 1, 0, 5, 1);
    lists->addWidget(mNewButton, 1, 1);
    lists->addWidget(mDeleteButton, 2, 1);
    lists->addWidget(mAlphabetizeButton, 3, 1);
    lists->addWidget(mRebuildButton, 4, 1);
    // The table spans rows 1 to 5 and the buttons take 1 to 4, so the empty row 5 absorbs spare
    // height and keeps the buttons together at the top.
    lists->setRowStretch(5, 1);
    lists->addWidget(mEditText, 6, 0, 1, 2);
    auto* separator = new QVBoxLayout(mSeparatorContainer);
    separator->addWidget(mEditSeparatorText);
    lists->addWidget(mSeparatorContainer, 7, 0, 1, 2);

    auto* optionsPanel = new QWidget;
    auto* options = new QVBoxLayout(optionsPanel);
    for (QCheckBox* check : {mScribefillCharCheck, mScribefillSlugCheck, mScribefillTransCheck,
                             mGuessCharacterCheck, mTabToCharacterExtCheck, mAlphabetizeCheck,
                             mUseScribefillWindowCheck, mAutoPositionWindowCheck})
        options->addWidget(check);
    auto* color = new QHBoxLayout;
    color->addWidget(mColorPickerLabel);
    color->addWidget(mColorPicker);
    color->addStretch();
    options->addLayout(color);
    options->addStretch();

    mMultiPanelView->addTab(listPanel, ScribefillText("kScribefillListsTab"));
    mMultiPanelView->addTab(optionsPanel, ScribefillText("kScribefillOptionsTab"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMultiPanelView);
    layout->addLayout(buttons);

    for (const char* item : kListItems)
        mListPopUp->addItem(ScribefillText(item));
    mListPopUp->setCurrentIndex(0);
    BuildPopUp();
    InitScribefillOption();

    connect(mListPopUp, &QComboBox::currentIndexChanged, this, [this] { BuildPopUp(); });
    connect(mListTable, &QListWidget::currentRowChanged, this, [this] { DataToControl(); });
    connect(mEditText, &QLineEdit::textEdited, this, [this] { EditTextToCell(); });
    connect(mEditSeparatorText, &QLineEdit::textEdited, this, [this] { EditSeparatorTextValue(); });
    connect(mNewButton, &QPushButton::clicked, this, [this] { DoNewButton(); });
    connect(mDeleteButton, &QPushButton::clicked, this, [this] { DoDelete(); });
    connect(mAlphabetizeButton, &QPushButton::clicked, this, [this] { DoAlphabetizeButton(); });
    connect(mRebuildButton, &QPushButton::clicked, this, [this] { DoRebuildButton(); });
    connect(mColorPicker, &QPushButton::clicked, this, [this] { PickColor(); });
    connect(mMultiPanelView, &QTabWidget::currentChanged, this, [this](int index) {
        if (QWidget* page = mMultiPanelView->widget(index); page && page->objectName() == kListsTab)
            SaveScribefillOption();
    });
    mListTable->SetMover([this](int source, int destination) { MoveRow(source, destination); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMScribefillSettingsDialog::~OMScribefillSettingsDialog()
{
    // Clears the pointer only if it is still this dialog's; a dialog opened later has put its own
    // address there and keeps it.
    if (CurrentScribefillSettings() == this)
        CurrentScribefillSettings() = nullptr;
}

OMScribefillSettingsDialog* OMScribefillSettingsDialog::GetCurrent()
{
    return CurrentScribefillSettings();
}

bool OMScribefillSettingsDialog::ShowScribefillSettings(OVSPDocument& document, QWidget* parent)
{
    OMScribefillSettingsDialog dialog(document, parent);
    return dialog.DoModal();
}

bool OMScribefillSettingsDialog::DoModal()
{
    // Window modality needs a parent to block, so without one the whole application is blocked. It
    // is set before the dialog is shown, since Qt ignores a change on a visible window.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, ScribefillTestRunner());
}

std::vector<std::string> OMScribefillSettingsDialog::GetRowTexts() const
{
    std::vector<std::string> texts;
    for (const Row& row : mRows)
        texts.push_back(row.mText);
    return texts;
}

// Until the rows are synchronised the indexes can have gaps or be out of order: deleting row 1 of
// four gives 0, 2, 3.
std::vector<int> OMScribefillSettingsDialog::GetRowEntries() const
{
    std::vector<int> entries;
    for (const Row& row : mRows)
        entries.push_back(row.mEntry);
    return entries;
}

// Checks the table's current row against mRows, so callers can index mRows with any result other
// than -1, which means no selection.
int OMScribefillSettingsDialog::SelectedRow() const
{
    const int row = mListTable->currentRow();
    return row >= 0 && row < static_cast<int>(mRows.size()) ? row : -1;
}

// Saves the old list's deletions and order before SelectList changes the current list; afterwards
// the same indexes would be applied to the wrong one. The first call, from the constructor, has no
// earlier rows to save. Pop-up indexes start at 0 and list kinds at 1, so item 2 selects kind 3.
void OMScribefillSettingsDialog::BuildPopUp()
{
    if (mListShown)
        SynchronizeCurrentArray();
    SelectList(mListPopUp->currentIndex() + 1);
    mListShown = true;
    BuildTable();
    DataToControl();
}

// Numbers the rows afresh, row and entry being equal again. Deletions and moves held only in the
// old rows are dropped here, so a caller that wants them kept synchronises first. With no current
// list the table is left empty.
void OMScribefillSettingsDialog::BuildTable()
{
    mRows.clear();
    const ListAdapter* list = GetCurrentList();
    for (int entry = 0; list && entry < list->GetCount(); ++entry)
        mRows.push_back({GetRowText(entry), entry});
    ReloadTable(mRows.empty() ? -1 : 0);
    mListTable->setFocus();
}

void OMScribefillSettingsDialog::ReloadTable(int selected)
{
    {
        // Clearing and refilling move the current row several times. Blocking the signal keeps
        // DataToControl from running on a half-filled table; it is called once after the block
        // instead.
        const QSignalBlocker quiet(mListTable);
        mListTable->clear();
        for (const Row& row : mRows)
            mListTable->addItem(StdStringToQString(row.mText));
        mListTable->setCurrentRow(selected);
    }
    DataToControl();
}

// Setting a line edit's text from code does not emit textEdited, so filling the fields here never
// writes back to the list or the separators.
void OMScribefillSettingsDialog::DataToControl()
{
    const int row = SelectedRow();
    if (row < 0) {
        mEditText->clear();
        mDeleteButton->setEnabled(false);
    } else {
        mEditText->setText(StdStringToQString(mRows[static_cast<std::size_t>(row)].mText));
        mDeleteButton->setEnabled(true);
    }
    const int item = mListPopUp->currentIndex();
    mSeparatorContainer->setVisible(item == kIntroItem || item == kTimeItem);
    mEditSeparatorText->setText(StdStringToQString(item == kIntroItem  ? mSceneIntroSeparator
                                                   : item == kTimeItem ? mTimeSeparator
                                                                       : std::string()));
}

// Runs at every keystroke. The row's mEntry, not its position, names the entry to rename, as the
// two differ after a deletion or a move. The edit field itself is not refilled, which leaves the
// user's cursor where it is.
void OMScribefillSettingsDialog::EditTextToCell()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    Row& shown = mRows[static_cast<std::size_t>(row)];
    const std::string typed = QStringToStdString(mEditText->text());
    if (typed == shown.mText)
        return;
    RenameEntry(shown.mEntry, typed);
    shown.mText = GetShownText(typed);
    mListTable->item(row)->setText(StdStringToQString(shown.mText));
}

void OMScribefillSettingsDialog::EditSeparatorTextValue()
{
    const std::string typed = QStringToStdString(mEditSeparatorText->text());
    switch (mListPopUp->currentIndex()) {
    case kTimeItem:
        mTimeSeparator = typed;
        break;
    case kIntroItem:
        mSceneIntroSeparator = typed;
        break;
    default:
        // The clear() that follows emits no textEdited, so this handler is not entered again and
        // the message appears once.
        OVDialogFactory::ShowMessageBox(OVString(OVXMLStringKey("kScribefillNoSeparator")).mString,
                                        std::string(), OVDialogFactory::kOKButtons,
                                        kCautionDialogType);
        // Nothing was stored: the field shows so.
        mEditSeparatorText->clear();
        break;
    }
}

void OMScribefillSettingsDialog::DoNewButton()
{
    const std::string name = OVString(OVXMLStringKey("kScribefillNewItem")).mString;
    // The index comes from the list rather than from the row count, because entries deleted on
    // screen may still be in the list. A negative index means nothing was appended, and the rows
    // stay as they are.
    const int entry = AppendEntry(name);
    if (entry < 0)
        return;
    mRows.push_back({GetShownText(name), entry});
    ReloadTable(static_cast<int>(mRows.size()) - 1);
    mListTable->scrollToBottom();
    mEditText->setFocus();
    mEditText->selectAll();
}

void OMScribefillSettingsDialog::DoDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The entry leaves the list when the rows are next synchronised.
    mRows.erase(mRows.begin() + row);
    // Selects the row that moved up into the gap, or the new last row: deleting row 2 of three
    // selects min(2, 1) = 1, and deleting row 0 selects 0 again.
    ReloadTable(mRows.empty() ? -1 : std::min(row, static_cast<int>(mRows.size()) - 1));
}

// The destination is the gap the row is dropped into, counted before the removal, so it may equal
// the row count for a drop at the end. With A B C D, moving 0 to 3 gives target 2 and the order B
// C A D. A drop into the gap on either side of the source changes nothing.
void OMScribefillSettingsDialog::MoveRow(int source, int destination)
{
    const int count = static_cast<int>(mRows.size());
    if (source < 0 || source >= count || destination < 0 || destination > count)
        return;
    const Row moved = mRows[static_cast<std::size_t>(source)];
    // A drop below the source lands one row higher once the source is out.
    const int target = destination > source ? destination - 1 : destination;
    mRows.erase(mRows.begin() + source);
    mRows.insert(mRows.begin() + target, moved);
    ReloadTable(target);
}

// Gives the list the remaining entries in row order, then renumbers the rows to match it. If the
// rows stand for entries 3, 0, 2, the list keeps those three in that order and the rows become 0,
// 1, 2. Without the renumbering, a later rename or second synchronisation would use indexes from
// the old list.
void OMScribefillSettingsDialog::SynchronizeCurrentArray()
{
    KeepEntries(GetRowEntries());
    for (std::size_t row = 0; row < mRows.size(); ++row)
        mRows[row].mEntry = static_cast<int>(row);
}

void OMScribefillSettingsDialog::DoAlphabetizeButton()
{
    // The rows' deletions and order first: sorting moves the entries the
    // rows stand for.
    SynchronizeCurrentArray();
    AlphabetizeCurrentList();
    BuildTable();
}

void OMScribefillSettingsDialog::DoRebuildButton()
{
    RebuildCurrentList();
    // The old rows' indexes no longer fit the rebuilt list, so the rows are read again.
    BuildTable();
}

// Without an installed manager the option controls are disabled and SaveScribefillOption does
// nothing, while the lists can still be edited.
void OMScribefillSettingsDialog::InitScribefillOption()
{
    const OVScribefillMgr* manager = OVScribefillMgr::GetInstalledMgr();
    if (!manager) {
        for (QWidget* option : std::initializer_list<QWidget*>{
                 mScribefillCharCheck, mScribefillSlugCheck, mScribefillTransCheck,
                 mGuessCharacterCheck, mTabToCharacterExtCheck, mAlphabetizeCheck,
                 mAutoPositionWindowCheck, mUseScribefillWindowCheck, mColorPicker})
            option->setEnabled(false);
        return;
    }
    mScribefillCharCheck->setChecked(manager->mCharacterListsOn);
    mScribefillSlugCheck->setChecked(manager->mSceneHeadingListsOn);
    mScribefillTransCheck->setChecked(manager->mTransitionListOn);
    mGuessCharacterCheck->setChecked(manager->mGuessCharacters);
    mTabToCharacterExtCheck->setChecked(manager->mTabToCharacterExtension);
    mAlphabetizeCheck->setChecked(manager->mAlphabetize);
    mAutoPositionWindowCheck->setChecked(manager->mAutoPositionWindow);
    mUseScribefillWindowCheck->setChecked(manager->UsesWindow());
    // The components are 16 bits wide. Going through 8 bits would alter them: 0x1234 would come
    // back as 0x1212.
    mPickedColor = QColor::fromRgba64(manager->mColor[0], manager->mColor[1], manager->mColor[2]);
    ShowPickedColor();
}

void OMScribefillSettingsDialog::SaveScribefillOption()
{
    OVScribefillMgr* manager = OVScribefillMgr::GetInstalledMgr();
    if (!manager)
        return;
    manager->mCharacterListsOn = mScribefillCharCheck->isChecked();
    manager->mSceneHeadingListsOn = mScribefillSlugCheck->isChecked();
    manager->mTransitionListOn = mScribefillTransCheck->isChecked();
    manager->mGuessCharacters = mGuessCharacterCheck->isChecked();
    manager->mTabToCharacterExtension = mTabToCharacterExtCheck->isChecked();
    manager->mAlphabetize = mAlphabetizeCheck->isChecked();
    manager->mAutoPositionWindow = mAutoPositionWindowCheck->isChecked();
    manager->mUseWindow = mUseScribefillWindowCheck->isChecked();
    // Reads 16-bit components again, so a colour the user did not change returns to the manager
    // with the same values.
    const QRgba64 color = mPickedColor.toRgb().rgba64();
    manager->mColor[0] = color.red();
    manager->mColor[1] = color.green();
    manager->mColor[2] = color.blue();
    manager->SavePreferences();
}

void OMScribefillSettingsDialog::PickColor()
{
    QColor picked = mPickedColor;
    bool chosen = false;
    if (ScribefillColorPanel()) {
        chosen = ScribefillColorPanel()(mPickedColor, picked);
    } else {
        picked = QColorDialog::getColor(mPickedColor, this);
        // QColorDialog returns an invalid colour when it is cancelled, and the previous colour
        // then stays.
        chosen = picked.isValid();
    }
    if (!chosen)
        return;
    mPickedColor = picked;
    ShowPickedColor();
}

// The style sheet's #rrggbb form shows only the upper 8 bits of each component; mPickedColor keeps
// full precision for saving.
void OMScribefillSettingsDialog::ShowPickedColor()
{
    mColorPicker->setStyleSheet(
        QStringLiteral("background-color: %1;").arg(mPickedColor.name(QColor::HexRgb)));
}

// Separators and rows are stored before HasChanges is asked, so that pending edits can count as
// changes. Only the list on show needs synchronising, since BuildPopUp did it for each list the
// user left.
void OMScribefillSettingsDialog::Ok()
{
    StoreSeparators();
    SynchronizeCurrentArray();
    SaveScribefillOption();
    // The lists and separators are saved with the script: a change must not
    // be lost unasked when the document closes.
    if (HasChanges())
        mDocument.SetDirty(true);
    accept();
}

void OMScribefillSettingsDialog::Cancel()
{
    reject();
}

// Puts the lists back before the dialog closes, so code that continues after the modal run finds
// them restored. Options already saved by choosing the lists tab are not taken back.
void OMScribefillSettingsDialog::reject()
{
    RestoreLists();
    OMWindowController::reject();
}

void OMScribefillSettingsDialog::SetRunnerForTests(Runner runner)
{
    ScribefillTestRunner() = std::move(runner);
}

// The panel serves every later dialog until it is replaced; an empty function brings back
// QColorDialog.
void OMScribefillSettingsDialog::SetColorPanelForTests(ColorPanel panel)
{
    ScribefillColorPanel() = std::move(panel);
}
