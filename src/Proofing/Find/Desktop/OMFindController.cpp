/*
 * Runs a modeless window with a Find tab and a Go To tab. The Find buttons pass their clicks to
 * the page of mFindReplaceDialog, and do nothing while that is null. The Go To buttons work on the
 * display held by mFindReplace and choose a finder by mGoToType, which also selects the visible
 * pane. Changes to the Go To fields and lists lead to UpdateCanGo, which sets the Go button and
 * the default button. Lists are refilled from outside through setters that hold back signals, so
 * that filling is not taken for user input.
 */
#include "OMFindController.h"

#include "FindBuffer.h"
#include "OMFindDialog.h"
#include "OMFindReplacePage.h"
#include "OMGotoPage.h"
#include "OMStringConversion.h"
#include "OVDocFindReplace.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFindReplaceDialog.h"
#include "OVGotoDialog.h"
#include "OVMultiPageText.h"
#include "OVPageFinder.h"
#include "OVParDataFinder.h"
#include "OVParagraphFinder.h"
#include "OVRevisionFinder.h"
#include "OVSPText.h"
#include "OVSceneFinder.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNoteFinder.h"
#include "OVSet.h"
#include "OVString.h"
#include "OVTextDisplay.h"
#include "OVXMLStringKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Takes the key of a string, not the wording itself.
QString FindWindowText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

QListWidget* MakeGoToList(const char* name, QWidget& parent)
{
    auto* list = new QListWidget(&parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // No list is edited in place.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

void FillGoToList(QListWidget& list, const std::vector<std::string>& names)
{
    // Clearing the list would otherwise report a row change for each refill. Only the list's own
    // signals are held back; its model still updates the view. No row is current afterwards, until
    // the user picks one.
    const QSignalBlocker blocker(&list);
    list.clear();
    for (const std::string& name : names)
        list.addItem(StdStringToQString(name));
}

} // namespace

OMFindController::OMFindController(QWidget* parent)
    : QDialog(parent, Qt::Tool), mTabView(new QTabWidget(this)),
      mFindReplace(std::make_unique<OVDocFindReplace>(nullptr)),
      mParagraphFinder(std::make_unique<OVParagraphFinder>()),
      mParDataFinder(std::make_unique<OVParDataFinder>()),
      mPageFinder(std::make_unique<OVPageFinder>()),
      mRevisionFinder(std::make_unique<OVRevisionFinder>()),
      mSceneFinder(std::make_unique<OVSceneFinder>()),
      mNoteFinder(std::make_unique<OVScriptNoteFinder>())
{
    setObjectName(QStringLiteral("Find"));
    setWindowTitle(FindWindowText("kFindWindowTitle"));
    setModal(false);
    mTabView->setObjectName(QStringLiteral("tabView"));
    auto* findTab = new QWidget(mTabView);
    auto* goToTab = new QWidget(mTabView);
    // Both tabs are built before ConnectControls, which needs the widgets to exist, and before the
    // calls that set the buttons' starting state: Find, Replace, Next and Previous begin disabled.
    BuildFindTab(*findTab);
    BuildGoToTab(*goToTab);
    mTabView->addTab(findTab, FindWindowText("kFindTabFind"));
    mTabView->addTab(goToTab, FindWindowText("kFindTabGoTo"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabView);
    ConnectControls();
    EnableButtons(false);
    SetTextPaneActive(false);
    UpdateCanGo();
}

OMFindController::~OMFindController() = default;

void OMFindController::BuildFindTab(QWidget& tab)
{
    mFindField = new QComboBox(&tab);
    mFindField->setObjectName(QStringLiteral("findField"));
    mFindField->setEditable(true);
    // Without this, Enter would add the typed text to the drop-down list. The entries come from
    // AddToHistory instead, which keeps the newest first and drops duplicates. The replace field
    // works the same way.
    mFindField->setInsertPolicy(QComboBox::NoInsert);
    mReplaceField = new QComboBox(&tab);
    mReplaceField->setObjectName(QStringLiteral("replaceField"));
    mReplaceField->setEditable(true);
    mReplaceField->setInsertPolicy(QComboBox::NoInsert);
    mBackwardsBox = new QCheckBox(FindWindowText("kFindBackwards"), &tab);
    mBackwardsBox->setObjectName(QStringLiteral("backwardsBox"));
    mMatchCaseBox = new QCheckBox(FindWindowText("kFindMatchCase"), &tab);
    mMatchCaseBox->setObjectName(QStringLiteral("matchCaseBox"));
    mWholeWordsBox = new QCheckBox(FindWindowText("kFindWholeWords"), &tab);
    mWholeWordsBox->setObjectName(QStringLiteral("wholeWordsBox"));
    mElementList = new QListWidget(&tab);
    mElementList->setObjectName(QStringLiteral("elementList"));
    // Rows are ticked, not selected; the check state is what GetElements reads.
    mElementList->setSelectionMode(QAbstractItemView::NoSelection);
    mResultLabel = new QLabel(&tab);
    mResultLabel->setObjectName(QStringLiteral("resultLabel"));
    mFindButton = new QPushButton(FindWindowText("kFindButtonFind"), &tab);
    mFindButton->setObjectName(QStringLiteral("findButton"));
    mReplaceButton = new QPushButton(FindWindowText("kFindButtonReplace"), &tab);
    mReplaceButton->setObjectName(QStringLiteral("replaceButton"));
    mReplaceAllButton = new QPushButton(FindWindowText("kFindButtonReplaceAll"), &tab);
    mReplaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    // Push buttons in a QDialog are auto-default, so one of these would answer Enter as soon as it
    // had the focus. Switched off, they leave that choice to UpdateDefaultButton.
    for (QPushButton* button : {mFindButton, mReplaceButton, mReplaceAllButton})
        button->setAutoDefault(false);

    auto* fields = new QFormLayout;
    fields->addRow(FindWindowText("kFindFieldFind"), mFindField);
    fields->addRow(FindWindowText("kFindFieldReplace"), mReplaceField);
    auto* options = new QHBoxLayout;
    options->addWidget(mBackwardsBox);
    options->addWidget(mMatchCaseBox);
    options->addWidget(mWholeWordsBox);
    options->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mResultLabel, 1);
    buttons->addWidget(mReplaceAllButton);
    buttons->addWidget(mReplaceButton);
    buttons->addWidget(mFindButton);
    // Built on the tab itself, so it becomes the tab's layout and takes over the rows added to it.
    // The element list gets the spare height.
    auto* column = new QVBoxLayout(&tab);
    column->addLayout(fields);
    column->addLayout(options);
    column->addWidget(new QLabel(FindWindowText("kFindElements"), &tab));
    column->addWidget(mElementList, 1);
    column->addLayout(buttons);
}

// The kind, the row in the type combo and the pane's index in the stack are one and the same
// number. A new kind therefore needs its pane at the matching place in the stack, or SetGoToType
// shows the wrong one.
void OMFindController::BuildGoToTab(QWidget& tab)
{
    mGoToTypeCombo = new QComboBox(&tab);
    mGoToTypeCombo->setObjectName(QStringLiteral("goToTypeCombo"));
    mGoToTargets = new QStackedWidget(&tab);
    mGoToTargets->setObjectName(QStringLiteral("goToTargets"));

    auto* pagePane = new QWidget(mGoToTargets);
    mGoToPageField = new QLineEdit(pagePane);
    mGoToPageField->setObjectName(QStringLiteral("goToPageField"));
    auto* pageForm = new QFormLayout(pagePane);
    pageForm->addRow(FindWindowText("kGoToPageLabel"), mGoToPageField);

    auto* scenePane = new QWidget(mGoToTargets);
    mGoToSceneField = new QLineEdit(scenePane);
    mGoToSceneField->setObjectName(QStringLiteral("goToSceneField"));
    auto* sceneForm = new QFormLayout(scenePane);
    sceneForm->addRow(FindWindowText("kGoToSceneLabel"), mGoToSceneField);

    auto* paragraphPane = new QWidget(mGoToTargets);
    mElementsCombo = new QComboBox(paragraphPane);
    mElementsCombo->setObjectName(QStringLiteral("elementsCombo"));
    mGoToParStartField = new QLineEdit(paragraphPane);
    mGoToParStartField->setObjectName(QStringLiteral("goToParStartField"));
    auto* paragraphForm = new QFormLayout(paragraphPane);
    paragraphForm->addRow(FindWindowText("kGoToElementLabel"), mElementsCombo);
    paragraphForm->addRow(FindWindowText("kGoToStartingLabel"), mGoToParStartField);

    mBookmarksTable = MakeGoToList("bookmarksTable", *mGoToTargets);
    mRevisionsTable = MakeGoToList("revisionsTable", *mGoToTargets);
    mLabelsTable = MakeGoToList("labelsTable", *mGoToTargets);
    mNotesTable = MakeGoToList("notesTable", *mGoToTargets);
    // In the order of the kinds.
    for (QWidget* pane :
         std::initializer_list<QWidget*>{pagePane, scenePane, paragraphPane, mBookmarksTable,
                                         mRevisionsTable, mLabelsTable, mNotesTable})
        mGoToTargets->addWidget(pane);

    mPreviousButton = new QPushButton(FindWindowText("kGoToPrevious"), &tab);
    mPreviousButton->setObjectName(QStringLiteral("previousButton"));
    mNextButton = new QPushButton(FindWindowText("kGoToNext"), &tab);
    mNextButton->setObjectName(QStringLiteral("nextButton"));
    mGoButton = new QPushButton(FindWindowText("kGoToGo"), &tab);
    mGoButton->setObjectName(QStringLiteral("goButton"));

    auto* kindRow = new QFormLayout;
    kindRow->addRow(FindWindowText("kGoToKindLabel"), mGoToTypeCombo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mPreviousButton);
    buttons->addWidget(mNextButton);
    buttons->addWidget(mGoButton);
    auto* column = new QVBoxLayout(&tab);
    column->addLayout(kindRow);
    column->addWidget(mGoToTargets, 1);
    column->addLayout(buttons);
}

void OMFindController::ConnectControls()
{
    connect(mFindButton, &QPushButton::clicked, this, [this] { FindAction(); });
    connect(mReplaceButton, &QPushButton::clicked, this, [this] { ReplaceAction(); });
    connect(mReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAllAction(); });
    // itemChanged also fires while SetElements fills the list; the flag keeps those changes from
    // being written to the script.
    connect(mElementList, &QListWidget::itemChanged, this, [this] {
        if (!mFillingElements)
            WriteElementFlags();
    });
    // Clearing the combo reports index -1 and refilling it reports a row again; neither is a
    // choice by the user, so both are passed over.
    connect(mGoToTypeCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mSettingKinds && index >= 0)
            SetGoToType(index);
    });
    // The paragraph start field is left out, because CanGo does not depend on it;
    // NextWithDirection reads it when a button is pressed.
    for (QLineEdit* field : {mGoToPageField, mGoToSceneField})
        connect(field, &QLineEdit::textChanged, this, [this] { GoToInputChanged(); });
    // A double click goes straight to a bookmark or label. Revisions and notes get no such
    // shortcut, as Go has no case for them.
    for (QListWidget* list : {mBookmarksTable, mRevisionsTable, mLabelsTable, mNotesTable}) {
        connect(list, &QListWidget::currentRowChanged, this, [this] { UpdateCanGo(); });
        if (list == mBookmarksTable || list == mLabelsTable)
            connect(list, &QListWidget::itemDoubleClicked, this, [this] { Go(); });
    }
    connect(mGoButton, &QPushButton::clicked, this, [this] { Go(); });
    // Direction 0 is forwards, 1 is backwards.
    connect(mNextButton, &QPushButton::clicked, this, [this] { NextWithDirection(0); });
    connect(mPreviousButton, &QPushButton::clicked, this, [this] { NextWithDirection(1); });
    // The program coming back to the front takes the shared find text.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    return;
                // An empty buffer leaves the find field as it is.
                const std::string buffered = GetFindBuffer();
                if (!buffered.empty())
                    SetFindText(buffered);
            });
}

// ActivationChange arrives both when the window gains the focus and when it loses it, and
// isActiveWindow tells the two apart. The base class still has to see the event.
void OMFindController::changeEvent(QEvent* event)
{
    // The window losing the focus leaves its find text to the process.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        UpdateFindPasteboard();
    QDialog::changeEvent(event);
}

// ---- Find tab ----

void OMFindController::FindAction()
{
    // The search itself is the page's work; this window only passes the click on, as do the two
    // replace actions below.
    if (mFindReplaceDialog)
        mFindReplaceDialog->GetFindReplacePage()->Find();
}

void OMFindController::ReplaceAction()
{
    if (mFindReplaceDialog)
        mFindReplaceDialog->GetFindReplacePage()->Replace();
}

void OMFindController::ReplaceAllAction()
{
    if (mFindReplaceDialog)
        mFindReplaceDialog->GetFindReplacePage()->ReplaceAll();
}

// The old find text is selected so that typing replaces it, and the result of the last search is
// cleared.
void OMFindController::SelectFind()
{
    mTabView->setCurrentIndex(kFindTab);
    mFindField->setFocus(Qt::OtherFocusReason);
    mFindField->lineEdit()->selectAll();
    SetResultsLabel("");
}

void OMFindController::SetResultsLabel(const std::string& text)
{
    mResultLabel->setText(StdStringToQString(text));
}

std::string OMFindController::GetResultsLabel() const
{
    return QStringToStdString(mResultLabel->text());
}

void OMFindController::SetupFindReplace()
{
    mFindReplace->ResetSearch();
}

std::string OMFindController::GetFindText() const
{
    return QStringToStdString(mFindField->currentText());
}

// Sets the typed text only; the history entries in the drop-down stay as they are.
void OMFindController::SetFindText(const std::string& text)
{
    mFindField->setEditText(StdStringToQString(text));
}

std::string OMFindController::GetReplaceText() const
{
    return QStringToStdString(mReplaceField->currentText());
}

bool OMFindController::GetMatchCase() const
{
    return mMatchCaseBox->isChecked();
}

bool OMFindController::GetWholeWords() const
{
    return mWholeWordsBox->isChecked();
}

bool OMFindController::GetFindBackwards() const
{
    return mBackwardsBox->isChecked();
}

// Also records the state in mIsTextPane, so the flag and the three buttons cannot drift apart
// here.
void OMFindController::EnableButtons(bool enable)
{
    mIsTextPane = enable;
    for (QPushButton* button : {mFindButton, mReplaceButton, mReplaceAllButton})
        button->setEnabled(enable);
}

// Moves the text to the front, whether or not it was there before: history {b, a} with text a
// becomes {a, b}. The text must not be a reference into history, since the erase would change it;
// both callers pass a fresh string.
void OMFindController::AddToHistory(std::vector<std::string>& history, QComboBox& field,
                                    const std::string& text)
{
    if (text.empty())
        return;
    history.erase(std::remove(history.begin(), history.end(), text), history.end());
    history.insert(history.begin(), text);
    // clear() empties the edit line and the first added row would fill it, so what the user typed
    // is set aside and put back at the end.
    const QString typed = field.currentText();
    const QSignalBlocker blocker(&field);
    field.clear();
    for (const std::string& entry : history)
        field.addItem(StdStringToQString(entry));
    field.setEditText(typed);
}

void OMFindController::UpdateFindHistory()
{
    AddToHistory(mFindHistory, *mFindField, GetFindText());
}

void OMFindController::UpdateReplaceHistory()
{
    AddToHistory(mReplaceHistory, *mReplaceField, GetReplaceText());
}

void OMFindController::UpdateFindPasteboard()
{
    // The text goes to the buffer even when the field is empty.
    SetFindBuffer(GetFindText());
}

void OMFindController::SetElements(const std::vector<ElementEntry>& elements)
{
    // Each new row and each check state raises itemChanged. Without the flag, WriteElementFlags
    // would write a half-filled list to the front script.
    mFillingElements = true;
    mElementList->clear();
    for (const ElementEntry& entry : elements) {
        // An item constructed with the list as its parent adds itself to it, and the list owns it.
        auto* item = new QListWidgetItem(StdStringToQString(entry.mDescription), mElementList);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(entry.mFind ? Qt::Checked : Qt::Unchecked);
    }
    mFillingElements = false;
    // The Paragraph kind picks its element from the same list.
    const QSignalBlocker blocker(mElementsCombo);
    // The choice is kept by row, not by name. If row 3 was chosen and the new list has 2 entries,
    // the combo stays on row 0, which it takes by itself when the first entry is added.
    const int chosen = mElementsCombo->currentIndex();
    mElementsCombo->clear();
    for (const ElementEntry& entry : elements)
        mElementsCombo->addItem(StdStringToQString(entry.mDescription));
    if (chosen >= 0 && chosen < mElementsCombo->count())
        mElementsCombo->setCurrentIndex(chosen);
}

// The counterpart of SetElements: descriptions and ticks in row order.
std::vector<OMFindController::ElementEntry> OMFindController::GetElements() const
{
    std::vector<ElementEntry> elements;
    for (int row = 0; row < mElementList->count(); ++row) {
        const QListWidgetItem* item = mElementList->item(row);
        elements.push_back({QStringToStdString(item->text()), item->checkState() == Qt::Checked});
    }
    return elements;
}

// Writes the flags of the whole list, not just of the row that changed, with the description as
// the key. With no script in front, the ticks stay in the window only.
void OMFindController::WriteElementFlags()
{
    OVSPText* text = OVFindReplaceDialog::GetFrontScriptText();
    if (!text)
        return;
    for (const ElementEntry& entry : GetElements())
        text->GetTextData().mElementsUseList.SetFlag(entry.mDescription, entry.mFind);
}

// ---- Go To tab ----

void OMFindController::SelectGoto()
{
    mTabView->setCurrentIndex(kGoToTab);
}

void OMFindController::SelectGotoPane(int kind)
{
    SelectGoto();
    SetGoToType(kind);
}

// Keeps the kind, shows its row and its pane, then works out the buttons again. The blocker stops
// the combo from calling back into this method.
void OMFindController::SetGoToType(int kind)
{
    mGoToType = kind;
    {
        const QSignalBlocker blocker(mGoToTypeCombo);
        // A kind may be set before the combo has its rows: with an empty combo, kind 3 gives index
        // -1, but mGoToType and the pane are already on 3, and SetGoToKinds selects the row later.
        mGoToTypeCombo->setCurrentIndex(kind < mGoToTypeCombo->count() ? kind : -1);
    }
    if (kind >= 0 && kind < mGoToTargets->count())
        mGoToTargets->setCurrentIndex(kind);
    GoToInputChanged();
}

void OMFindController::SetGoToKinds(const std::vector<std::string>& kinds)
{
    // Refills the combo without changing the kind as long as the new list still reaches it: kind 2
    // survives a list of 3.
    mSettingKinds = true;
    {
        const QSignalBlocker blocker(mGoToTypeCombo);
        mGoToTypeCombo->clear();
        for (const std::string& kind : kinds)
            mGoToTypeCombo->addItem(StdStringToQString(kind));
        if (mGoToType < static_cast<int>(kinds.size()))
            mGoToTypeCombo->setCurrentIndex(mGoToType);
    }
    mSettingKinds = false;
    // A kind the list does not offer falls back to Page.
    if (mGoToType >= static_cast<int>(kinds.size())) {
        // For example, kind 6 with a list of 3 names ends up here, as does any kind when the list
        // is empty.
        mGoToType = OVGotoDialog::kPageKind;
        mGoToTypeCombo->setCurrentIndex(OVGotoDialog::kPageKind);
        mGoToTargets->setCurrentIndex(OVGotoDialog::kPageKind);
    }
}

// The names double as search keys: Go passes the text of the selected row to the finder. The same
// holds for the labels.
void OMFindController::SetBookmarks(const std::vector<std::string>& names)
{
    FillGoToList(*mBookmarksTable, names);
}

void OMFindController::SetLabels(const std::vector<std::string>& names)
{
    FillGoToList(*mLabelsTable, names);
}

void OMFindController::SetRevisions(const std::vector<std::string>& names)
{
    FillGoToList(*mRevisionsTable, names);
}

void OMFindController::SetNoteKinds(const std::vector<std::string>& names)
{
    FillGoToList(*mNotesTable, names);
}

// Only Next and Previous follow the text pane; the Go button follows CanGo.
void OMFindController::SetTextPaneActive(bool active)
{
    mTextPaneActive = active;
    mNextButton->setEnabled(active);
    mPreviousButton->setEnabled(active);
}

// May be null, so each caller tests the display before using it.
OVTextDisplay* OMFindController::GetGoToDisplay() const
{
    return mFindReplace->GetTextDisplay();
}

// Decides by kind whether the input names a target. Go asks again before it acts, so the button's
// state is not the only guard.
bool OMFindController::CanGo()
{
    switch (mGoToType) {
    case OVGotoDialog::kPageKind: {
        const std::string label = QStringToStdString(mGoToPageField->text());
        OVTextDisplay* display = GetGoToDisplay();
        // The cast gives null for a text that has no pages, and a null display gives null as well;
        // either way Go stays off.
        auto* text =
            display ? dynamic_cast<OVMultiPageText*>(display->GetTextInterface()) : nullptr;
        if (label.find_first_not_of(" \t") == std::string::npos || !text)
            return false;
        // The label has to resolve to an index inside the text: with a page count of 10, 0 to 9
        // pass, while a negative answer or 10 is refused.
        const std::int32_t page = text->GetPageFromLabel(label);
        return page >= 0 && page < text->GetPageCount(true);
    }
    // The scene is not looked up here; text in the field is enough.
    case OVGotoDialog::kSceneKind:
        return !mGoToSceneField->text().isEmpty();
    case OVGotoDialog::kBookmarkKind:
        return mBookmarksTable->currentRow() >= 0;
    case OVGotoDialog::kHeaderLabelKind:
        return mLabelsTable->currentRow() >= 0;
    // Paragraphs, revisions and notes have no single target to jump to.
    default:
        return false;
    }
}

void OMFindController::UpdateCanGo()
{
    // The button has to be set first, because UpdateDefaultButton reads its enabled state.
    mGoButton->setEnabled(CanGo());
    UpdateDefaultButton();
    if (mFindReplaceDialog && mFindReplaceDialog->GetGotoPage())
        mFindReplaceDialog->GetGotoPage()->UpdateTextPaneActive();
}

// Enter goes to Go while it can act and to Next otherwise. Both flags are set each time, so just
// one of the two is the default.
void OMFindController::UpdateDefaultButton()
{
    const bool go = mGoButton->isEnabled();
    mGoButton->setDefault(go);
    mNextButton->setDefault(!go);
}

void OMFindController::GoToInputChanged()
{
    UpdateCanGo();
    RefreshGoToPage();
}

void OMFindController::RefreshGoToPage()
{
    if (mFindReplaceDialog && mFindReplaceDialog->GetGotoPage())
        mFindReplaceDialog->GetGotoPage()->Refresh();
}

// Without a current row the answer is an empty string, not an error.
std::string OMFindController::SelectedDescription(const QListWidget& list) const
{
    const QListWidgetItem* item = list.currentItem();
    return item ? QStringToStdString(item->text()) : std::string();
}

// Reached from the button and from a double click in a list, so the display and the input are
// tested here and not left to the button being disabled.
void OMFindController::Go()
{
    OVTextDisplay* display = GetGoToDisplay();
    if (!display || !CanGo())
        return;
    switch (mGoToType) {
    case OVGotoDialog::kPageKind:
        mPageFinder->Find(QStringToStdString(mGoToPageField->text()), display);
        break;
    case OVGotoDialog::kSceneKind:
        mSceneFinder->Find(QStringToStdString(mGoToSceneField->text()), display);
        break;
    case OVGotoDialog::kBookmarkKind:
        // One finder serves bookmarks and labels alike, so it collects the wanted kind before each
        // search; the label cases and NextWithDirection do the same.
        mParDataFinder->CollectAll(OVSceneNumberMgr::kBookmark, display);
        mParDataFinder->Find(SelectedDescription(*mBookmarksTable), display);
        break;
    case OVGotoDialog::kHeaderLabelKind:
        mParDataFinder->CollectAll(OVSceneNumberMgr::kLabel, display);
        mParDataFinder->Find(SelectedDescription(*mLabelsTable), display);
        break;
    default:
        // Paragraphs and revisions move with Next and Previous only.
        break;
    }
}

// Moves from one target of the current kind to the next or previous one. It needs a display but
// not CanGo, since most kinds here work without any input.
void OMFindController::NextWithDirection(int direction)
{
    OVTextDisplay* display = GetGoToDisplay();
    if (!display)
        return;
    switch (mGoToType) {
    case OVGotoDialog::kPageKind:
        mPageFinder->FindNext(direction, display, "");
        break;
    case OVGotoDialog::kSceneKind:
        mSceneFinder->FindNext(direction, display, "");
        break;
    case OVGotoDialog::kParagraphKind: {
        // The element list may have changed under the chosen index (another
        // document, none at all): an index outside it does nothing.
        const int index = mElementsCombo->currentIndex();
        // This test also covers a combo with no choice, whose index is -1.
        if (index < 0 || index >= mElementsCombo->count())
            break;
        const std::string element = QStringToStdString(mElementsCombo->itemText(index));
        const std::string start = QStringToStdString(mGoToParStartField->text());
        // With no starting text, the element is looked up by name in the script and the search
        // uses its display name; a text that is no OVSPText, a missing list or an unknown name
        // ends without a move. With starting text, the row's name and that text go to FindText as
        // they are.
        if (start.empty()) {
            OVSPText* text = dynamic_cast<OVSPText*>(display->GetTextInterface());
            const OVElement* found = text && text->GetElementList()
                                         ? text->GetElementList()->FindByName(element)
                                         : nullptr;
            if (found)
                mParagraphFinder->FindNext(direction, display, found->GetDisplayName());
        } else {
            mParagraphFinder->FindText(direction, display, element, start);
        }
        break;
    }
    case OVGotoDialog::kBookmarkKind:
        mParDataFinder->CollectAll(OVSceneNumberMgr::kBookmark, display);
        mParDataFinder->FindNext(direction, display, "");
        break;
    case OVGotoDialog::kRevisionKind:
        // Passes the row chosen in the revisions list, so stepping can depend on that choice.
        mRevisionFinder->FindNext(direction, display, SelectedDescription(*mRevisionsTable));
        break;
    case OVGotoDialog::kHeaderLabelKind:
        mParDataFinder->CollectAll(OVSceneNumberMgr::kLabel, display);
        mParDataFinder->FindNext(direction, display, "");
        break;
    case OVGotoDialog::kScriptNoteKind:
        mNoteFinder->FindNext(direction, display, "");
        break;
    default:
        break;
    }
}
