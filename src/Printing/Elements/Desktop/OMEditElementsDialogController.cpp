/*
 * Runs the dialog that edits a document's element list. The controller owns the widgets, while
 * OMElementsDialog holds the list being edited, started from a copy of the document's. User
 * actions go from the widgets to that object, and the setters here put its values back on screen.
 * A flag keeps the list from reacting while the code itself fills it or moves its selection. The
 * document receives the result when OK is pressed.
 */
#include "OMEditElementsDialogController.h"

#include "OMElementsDialog.h"
#include "OMFilePanelPlace.h"
#include "OMInchStepper.h"
#include "OMStringConversion.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVUsageEvent.h"
#include "OVXMLDocumentFactory.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace {

// One runner for all dialogs of the process, made at first use and returned by reference so that
// SetRunnerForTests can replace it.
OMEditElementsDialogController::Runner& ElementsTestRunner()
{
    static OMEditElementsDialogController::Runner runner;
    return runner;
}

OMEditElementsDialogController::OpenPanel& ElementsOpenPanel()
{
    static OMEditElementsDialogController::OpenPanel panel;
    return panel;
}

QString ElementsText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The right indent's stepper reaches past the left one's.
constexpr double kLeftIndentMaximum = 8.0;
constexpr double kRightIndentMaximum = 8.5;
constexpr int kLargestListedSpaceBefore = 6;

// Blocks the window's reactions to its own changes while it lives.
class StUpdating
{
public:
    // The former value is kept rather than false assumed, so blocks can nest: when an inner one
    // ends, the flag stays true until the outer one ends too.
    explicit StUpdating(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~StUpdating() { mFlag = mWas; }
    StUpdating(const StUpdating&) = delete;
    StUpdating& operator=(const StUpdating&) = delete;

private:
    bool& mFlag;
    bool mWas;
};

void SelectElementTitle(QComboBox& popup, const std::string& title)
{
    // A title that is not in the pop-up gives index -1, which leaves the pop-up with nothing
    // chosen.
    popup.setCurrentIndex(popup.findText(StdStringToQString(title), Qt::MatchExactly));
}

// The files under the folder and its subfolders, in name order.
std::vector<std::string> TemplateFilesUnder(const std::string& folder)
{
    // Errors go to the error code instead of being thrown: a folder that is missing or cannot be
    // read gives an empty list, and a failed step ends the walk with what was found so far. An
    // entry whose type cannot be read is skipped, since the next step sets the code afresh.
    std::vector<std::string> files;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(folder, error), end;
    for (; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file(error))
            files.push_back(entry->path().string());
    // Whole paths are compared, so files of one subfolder stay together.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

OMEditElementsDialogController::OMEditElementsDialogController(OVSPDocument& document,
                                                               QWidget* parent)
    : OMWindowController(parent), mDocument(document), mElementView(new QListWidget(this)),
      mElementEditField(new QLineEdit(this)),
      mNewButton(new QPushButton(ElementsText("kElementsNew"), this)),
      mDeleteButton(new QPushButton(ElementsText("kElementsDelete"), this)),
      mOkButton(new QPushButton(ElementsText("kElementsOK"), this)),
      mCancelButton(new QPushButton(ElementsText("kElementsCancel"), this)),
      mApplyTemplatePopUp(new QComboBox(this)), mTabView(new QTabWidget(this)),
      mStartNewPageCheckbox(new QCheckBox(ElementsText("kElementsStartNewPage"), this)),
      mPaginatePopUp(new QComboBox(this)), mShortcutKey(new QLineEdit(this)),
      mNextElementPopUp(new QComboBox(this)),
      mSetFont(new QPushButton(ElementsText("kElementsSetFont"), this)),
      mApplyFontToAll(new QPushButton(ElementsText("kElementsApplyToAll"), this)),
      mFontDescription(new QLabel(this)), mAlignmentPopup(new QComboBox(this)),
      mSpacingPopup(new QComboBox(this)), mSpaceBeforeCombo(new QComboBox(this)),
      mLeftStepper(new OMInchStepper(this)), mRightStepper(new OMInchStepper(this)),
      mLeftIndentField(new QLabel(this)), mRightIndentField(new QLabel(this))
{
    // A document without a text or an element list starts the dialog with an empty list.
    OVElementList elements;
    if (const OVSPText* text = document.GetSPText())
        if (const OVElementList* list = text->GetElementList())
            elements = *list;
    // Has to exist before BuildWindow, whose connections keep a reference to it. WindowDidLoad
    // comes after that, when the widgets it may fill are laid out and connected.
    mElementsDialog = std::make_unique<OMElementsDialog>(elements, *this);
    BuildWindow();
    mElementsDialog->WindowDidLoad();
    FillTemplatePopup();
}

OMEditElementsDialogController::~OMEditElementsDialogController() = default;

void OMEditElementsDialogController::BuildWindow()
{
    setObjectName(QStringLiteral("ElementsDialog"));
    setWindowTitle(ElementsText("kElementsTitle"));

    // The Font tab.
    auto* fontTab = new QWidget;
    // Widgets created with the dialog as parent pass to the tab page once its layout takes them,
    // so Qt deletes them with the page.
    auto* fontLayout = new QGridLayout(fontTab);
    fontLayout->addWidget(new QLabel(ElementsText("kElementsFontLabel")), 0, 0);
    fontLayout->addWidget(mFontDescription, 0, 1, 1, 2);
    fontLayout->addWidget(mSetFont, 1, 1);
    fontLayout->addWidget(mApplyFontToAll, 1, 2);
    fontLayout->setRowStretch(2, 1);

    // The Paragraph tab.
    auto* paragraphTab = new QWidget;
    auto* paragraph = new QFormLayout(paragraphTab);
    auto* left = new QHBoxLayout;
    left->addWidget(mLeftIndentField);
    left->addWidget(mLeftStepper);
    left->addStretch();
    auto* right = new QHBoxLayout;
    right->addWidget(mRightIndentField);
    right->addWidget(mRightStepper);
    right->addStretch();
    paragraph->addRow(new QLabel(ElementsText("kElementsIndents")));
    paragraph->addRow(ElementsText("kElementsLeft"), left);
    paragraph->addRow(ElementsText("kElementsRight"), right);
    // The order is the alignment code: left 0, centre 1, right 2, full 3. OnAlignmentPopup gets
    // the index and SetAlignment sets it, so items cannot be reordered on their own.
    for (const char* key : {"kElementsAlignLeft", "kElementsAlignCenter", "kElementsAlignRight",
                            "kElementsAlignFull"})
        mAlignmentPopup->addItem(ElementsText(key));
    paragraph->addRow(ElementsText("kElementsAlignment"), mAlignmentPopup);
    // Here too the index is the value exchanged with the logic: 0 single, 1 one and a half, 2
    // double.
    for (const char* key : {"kElementsSingle", "kElementsOneAndAHalf", "kElementsDouble"})
        mSpacingPopup->addItem(ElementsText(key));
    paragraph->addRow(ElementsText("kElementsSpacing"), mSpacingPopup);
    mSpaceBeforeCombo->setEditable(true);
    // Typed numbers are not added to the list, which stays at 0 to 6; larger ones can still be
    // typed.
    mSpaceBeforeCombo->setInsertPolicy(QComboBox::NoInsert);
    for (int lines = 0; lines <= kLargestListedSpaceBefore; ++lines)
        mSpaceBeforeCombo->addItem(QString::number(lines));
    paragraph->addRow(ElementsText("kElementsSpaceBefore"), mSpaceBeforeCombo);
    mLeftStepper->SetMaximum(kLeftIndentMaximum);
    mRightStepper->SetMaximum(kRightIndentMaximum);

    // The Behavior tab.
    auto* behaviorTab = new QWidget;
    auto* behavior = new QFormLayout(behaviorTab);
    behavior->addRow(mStartNewPageCheckbox);
    behavior->addRow(ElementsText("kElementsPaginateAs"), mPaginatePopUp);
    behavior->addRow(ElementsText("kElementsShortcut"), mShortcutKey);
    behavior->addRow(ElementsText("kElementsNextElement"), mNextElementPopUp);

    mTabView->addTab(fontTab, ElementsText("kElementsFontTab"));
    mTabView->addTab(paragraphTab, ElementsText("kElementsParagraphTab"));
    mTabView->addTab(behaviorTab, ElementsText("kElementsBehaviorTab"));

    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(ElementsText("kElementsName")));
    name->addWidget(mElementEditField);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(mNewButton);
    listButtons->addWidget(mDeleteButton);
    auto* side = new QVBoxLayout;
    side->addWidget(mElementView);
    side->addLayout(listButtons);
    side->addWidget(mApplyTemplatePopUp);
    auto* main = new QVBoxLayout;
    main->addLayout(name);
    main->addWidget(mTabView);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addLayout(main, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // The connections below capture this reference, so the object must not be replaced while the
    // dialog lives.
    OMElementsDialog& logic = *mElementsDialog;
    // The panels follow the selected row, by mouse or by keys.
    connect(mElementView, &QListWidget::currentRowChanged, this, [this, &logic](int) {
        // Clearing or refilling the list can change the current row as well. Without this test the
        // panels would be loaded from a list only partly filled.
        if (!mUpdating)
            logic.ShowSelectedElement();
    });
    // textEdited comes from the user's typing and not from setText, so the handlers below can
    // correct a field without being called again by their own correction.
    connect(mElementEditField, &QLineEdit::textEdited, this, [this] { ElementNameEdited(); });
    connect(mShortcutKey, &QLineEdit::textEdited, this,
            [this](const QString& text) { ShortcutTextChanged(text); });
    connect(mSpaceBeforeCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { SpaceBeforeTextChanged(text); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex, so showing
    // an element in the pop-ups does not write back to it.
    connect(mSpaceBeforeCombo, qOverload<int>(&QComboBox::activated), this, [this, &logic](int) {
        // A listed value is a number, so it needs no check and becomes the one to return to after
        // a bad entry.
        mLastLegitSpaceBeforeValueEntered = QStringToStdString(mSpaceBeforeCombo->currentText());
        logic.OnSpaceBeforeCombo(mSpaceBeforeCombo->currentText().toInt());
    });
    connect(mAlignmentPopup, qOverload<int>(&QComboBox::activated), this,
            [&logic](int index) { logic.OnAlignmentPopup(index); });
    connect(mSpacingPopup, qOverload<int>(&QComboBox::activated), this,
            [&logic](int index) { logic.OnSpacingPopup(index); });
    connect(mNextElementPopUp, qOverload<int>(&QComboBox::activated), this, [this, &logic](int) {
        logic.OnNextElementPopup(QStringToStdString(mNextElementPopUp->currentText()));
    });
    connect(mPaginatePopUp, qOverload<int>(&QComboBox::activated), this, [this, &logic](int) {
        logic.OnPaginatePopup(QStringToStdString(mPaginatePopUp->currentText()));
    });
    // The clicked signal, unlike toggled, is not sent by setChecked, so SetStartNewPage causes no
    // edit.
    connect(mStartNewPageCheckbox, &QCheckBox::clicked, this,
            [&logic](bool checked) { logic.OnNewPageCheckbox(checked); });
    connect(mSetFont, &QPushButton::clicked, this, [&logic] { logic.OnSetFont(); });
    connect(mApplyFontToAll, &QPushButton::clicked, this, [&logic] { logic.OnApplyToAll(); });
    connect(mNewButton, &QPushButton::clicked, this, [this, &logic] {
        logic.NewElement();
        mElementView->scrollToBottom();
    });
    connect(mDeleteButton, &QPushButton::clicked, this, [&logic] { logic.DeleteElement(); });
    connect(mApplyTemplatePopUp, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { OnTemplatePopup(index); });
    // Connected after the tabs were added, because adding the first one makes it current and would
    // be reported as a choice by the user.
    connect(mTabView, &QTabWidget::currentChanged, this, [this](int index) { TabChosen(index); });
    mLeftStepper->SetStepAction([this] { LeftIndentStepped(); });
    mRightStepper->SetStepAction([this] { RightIndentStepped(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

bool OMEditElementsDialogController::DoElementsDialog(OVSPDocument& document, QWidget* parent)
{
    // The dialog lives on the stack: it and the list it edits are gone when this returns, and only
    // what Ok applied remains.
    OMEditElementsDialogController controller(document, parent);
    return controller.Run();
}

bool OMEditElementsDialogController::Run()
{
    // Window modality blocks the parent window; without a parent it would block nothing, so the
    // whole application is blocked instead.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, ElementsTestRunner());
}

void OMEditElementsDialogController::Ok()
{
    // Done before accept ends the dialog. Cancel skips this call, so the edited list is dropped
    // with the dialog.
    mElementsDialog->ApplyTo(mDocument);
    accept();
}

void OMEditElementsDialogController::Cancel()
{
    reject();
}

void OMEditElementsDialogController::TabChosen(int index)
{
    // Compared by title rather than by index, so the tabs can be reordered. The Behavior tab posts
    // no event.
    const QString title = mTabView->tabText(index);
    if (title == ElementsText("kElementsParagraphTab"))
        PostUsageEvent("Paragraph Tab");
    else if (title == ElementsText("kElementsFontTab"))
        PostUsageEvent("Font Tab");
}

void OMEditElementsDialogController::Beep()
{
    QApplication::beep();
}

void OMEditElementsDialogController::PopulateElementsList()
{
    StUpdating updating(mUpdating);
    // Taken before the clear, which loses the selection. The row is restored by number, not by
    // name: with row 5 selected and only 5 elements left, none is selected here.
    const int row = mElementView->currentRow();
    mElementView->clear();
    for (const OVElement& element : mElementsDialog->GetElementList().GetElements())
        mElementView->addItem(StdStringToQString(element.GetName()));
    if (row >= 0 && row < mElementView->count())
        mElementView->setCurrentRow(row);
}

void OMEditElementsDialogController::EnableElementName(bool enable)
{
    mElementEditField->setEnabled(enable);
}

void OMEditElementsDialogController::FocusElementName()
{
    mElementEditField->setFocus();
}

void OMEditElementsDialogController::EnableDeleteButton(bool enable)
{
    mDeleteButton->setEnabled(enable);
}

void OMEditElementsDialogController::SetElementName(const std::string& name)
{
    mElementEditField->setText(StdStringToQString(name));
}

std::string OMEditElementsDialogController::GetElementName() const
{
    return QStringToStdString(mElementEditField->text());
}

void OMEditElementsDialogController::SelectElement(int index)
{
    // The flag holds back the panels' reaction to the new row, so a caller that wants them to
    // follow calls ShowSelectedElement itself, as ShowAppliedTemplate does.
    StUpdating updating(mUpdating);
    mElementView->setCurrentRow(index);
}

int OMEditElementsDialogController::GetSelectedElement() const
{
    // -1 when no row is selected; users of this index have to allow for that.
    return mElementView->currentRow();
}

void OMEditElementsDialogController::LoadPaginatePopup()
{
    StUpdating updating(mUpdating);
    mPaginatePopUp->clear();
    const std::vector<OVElement>& elements = mElementsDialog->GetElementList().GetElements();
    // Only the elements before the first custom one are offered. The smaller of the two numbers is
    // used, so that a shorter list is not read past its end.
    const std::size_t standard =
        std::min<std::size_t>(elements.size(), OVElementsDialog::kFirstCustomElement);
    for (std::size_t index = 0; index < standard; ++index)
        mPaginatePopUp->addItem(StdStringToQString(elements[index].GetName()));
}

void OMEditElementsDialogController::LoadElementPopup()
{
    StUpdating updating(mUpdating);
    // Clearing drops the choice shown, which SetNextElement has to set again after a reload.
    mNextElementPopUp->clear();
    for (const OVElement& element : mElementsDialog->GetElementList().GetElements())
        mNextElementPopUp->addItem(StdStringToQString(element.GetName()));
}

void OMEditElementsDialogController::EnablePaginateAsPopup(bool enable)
{
    mPaginatePopUp->setEnabled(enable);
}

void OMEditElementsDialogController::SetPaginateAs(const std::string& name)
{
    SelectElementTitle(*mPaginatePopUp, name);
}

void OMEditElementsDialogController::SetShortcut(const std::string& shortcut)
{
    mShortcutKey->setText(StdStringToQString(shortcut));
    // Remembered so that LimitToOneCharacter can tell the next typed character from the one
    // already in the field.
    mLastShortCharEntered = shortcut;
}

void OMEditElementsDialogController::SetNextElement(const std::string& name)
{
    SelectElementTitle(*mNextElementPopUp, name);
}

void OMEditElementsDialogController::SetStartNewPage(bool newPage)
{
    mStartNewPageCheckbox->setChecked(newPage);
}

void OMEditElementsDialogController::SetFont(const std::string& description)
{
    mFontDescription->setText(StdStringToQString(description));
}

void OMEditElementsDialogController::SetLeftIndent(const std::string& text)
{
    mLeftIndentField->setText(StdStringToQString(text));
}

void OMEditElementsDialogController::SetLeftIndentStepper(double inches)
{
    // Another element's value: no step of the last one blocks it.
    mLeftStepper->SetMinimum(0.0);
    mLeftStepper->SetMaximum(kLeftIndentMaximum);
    mLeftStepper->SetValue(inches);
}

void OMEditElementsDialogController::SetRightIndent(const std::string& text)
{
    mRightIndentField->setText(StdStringToQString(text));
}

void OMEditElementsDialogController::SetRightIndentStepper(double inches)
{
    // A refused step may have raised the minimum, so the full range is restored before another
    // element's value goes in.
    mRightStepper->SetMinimum(0.0);
    mRightStepper->SetMaximum(kRightIndentMaximum);
    mRightStepper->SetValue(inches);
}

void OMEditElementsDialogController::SetSpaceBefore(int lines)
{
    const std::string text = std::to_string(lines);
    // Set by code, so SpaceBeforeTextChanged is not called. The text is remembered as the one to
    // restore after a bad entry.
    mSpaceBeforeCombo->setEditText(StdStringToQString(text));
    mLastLegitSpaceBeforeValueEntered = text;
}

void OMEditElementsDialogController::SetAlignment(int code)
{
    mAlignmentPopup->setCurrentIndex(code);
}

void OMEditElementsDialogController::SetSpacing(int index)
{
    mSpacingPopup->setCurrentIndex(index);
}

void OMEditElementsDialogController::SpaceBeforeTextChanged(const QString& typed)
{
    std::string text = QStringToStdString(typed);
    // An accepted text becomes the one to return to. If the last one was "2" and "2x" is refused,
    // the error is shown, the field goes back to "2" and the logic gets 2.
    if (OVElementsDialog::IsSpaceBeforeText(text)) {
        mLastLegitSpaceBeforeValueEntered = text;
    } else {
        mElementsDialog->ShowSpaceBeforeError();
        text = mLastLegitSpaceBeforeValueEntered;
    }
    mSpaceBeforeCombo->setEditText(StdStringToQString(text));
    mLastLegitSpaceBeforeValueEntered = text;
    // Empty counts as 0.
    mElementsDialog->OnSpaceBeforeCombo(std::atoi(text.c_str()));
}

std::string OMEditElementsDialogController::LimitToOneCharacter(const std::string& text)
{
    // With "a" as the last shortcut, both "ab" and "ba" give "b", wherever the cursor was. "aa"
    // has no character that is new, so position 0 stands and gives "a".
    std::string limited = text;
    if (limited.size() > 1) {
        // The character just typed is the one the last shortcut lacks.
        std::size_t position = 0;
        for (std::size_t index = 0; index < limited.size(); ++index) {
            if (mLastShortCharEntered.find(limited[index]) == std::string::npos) {
                position = index;
                break;
            }
        }
        limited = limited.substr(position, 1);
    }
    // An emptied field is passed on as empty but keeps the last character for the next comparison.
    if (!limited.empty())
        mLastShortCharEntered = limited;
    return limited;
}

std::string OMEditElementsDialogController::SelectedShortcut() const
{
    const std::vector<OVElement>& elements = mElementsDialog->GetElementList().GetElements();
    const int row = GetSelectedElement();
    // The row may be -1 or lie past the end of the elements; both give an empty shortcut instead
    // of an invalid access.
    return row >= 0 && row < static_cast<int>(elements.size()) ? elements[row].GetShortcut()
                                                               : std::string();
}

void OMEditElementsDialogController::ShortcutTextChanged(const QString& text)
{
    // The field is then filled from the element and not from the typed text, so it shows what the
    // logic kept. Selecting it all lets the next character replace the present one.
    mElementsDialog->ShortcutChanged(LimitToOneCharacter(QStringToStdString(text)));
    mShortcutKey->setText(StdStringToQString(SelectedShortcut()));
    mShortcutKey->selectAll();
}

void OMEditElementsDialogController::ElementNameEdited()
{
    // Called first, since the name is then read back from the list: the row shows what the logic
    // stored, which need not be what was typed.
    mElementsDialog->ElementNameChanged();
    // The row shows the name the element has now.
    const int row = GetSelectedElement();
    const std::vector<OVElement>& elements = mElementsDialog->GetElementList().GetElements();
    // item() gives null for row -1, so inside only the upper bound of the elements is left to
    // test.
    if (QListWidgetItem* item = mElementView->item(row))
        if (row < static_cast<int>(elements.size()))
            item->setText(StdStringToQString(elements[row].GetName()));
}

void OMEditElementsDialogController::LeftIndentStepped()
{
    const double value = mLeftStepper->GetValue();
    // True means that the step is to be undone. With an increment of 0.25, say, a step to 3.25
    // goes back to 3.0, and the maximum becomes 3.0 so that the stepper cannot go up again. The
    // next step that is accepted puts the maximum back to 8.0.
    if (mElementsDialog->LeftIndentValueChanged(value)) {
        const double back = value - mLeftStepper->GetIncrement();
        mLeftStepper->SetValue(back);
        mLeftStepper->SetMaximum(back);
    } else {
        mLeftStepper->SetMaximum(kLeftIndentMaximum);
    }
}

void OMEditElementsDialogController::RightIndentStepped()
{
    const double value = mRightStepper->GetValue();
    // The mirror of the left indent: here the undone step is a downward one. With an increment of
    // 0.25, a step to 5.0 goes back to 5.25, which becomes the minimum until an accepted step sets
    // it to 0 again.
    if (mElementsDialog->RightIndentValueChanged(value)) {
        const double back = value + mRightStepper->GetIncrement();
        mRightStepper->SetMinimum(back);
        mRightStepper->SetValue(back);
    } else {
        mRightStepper->SetMinimum(0.0);
    }
}

void OMEditElementsDialogController::FillTemplatePopup()
{
    mApplyTemplatePopUp->clear();
    // Item 0 is the title, followed by the files, a separator and the item for another file.
    // OnTemplatePopup depends on this layout.
    mApplyTemplatePopUp->addItem(ElementsText("kElementsApplyTemplate"));
    mTemplateFiles.clear();
    if (OVDirectoryFactory* directories = OVDirectoryFactory::Instance()) {
        const std::string folder = directories->GetTemplatesDirectory().GetPath();
        for (const std::string& path : TemplateFilesUnder(folder)) {
            // A file that is not a script is left out of the pop-up and of mTemplateFiles alike,
            // so that item n stays file n - 1.
            if (!OVXMLDocumentFactory::IsScriptXMLFile(OVFile(OVFileSpec(path))))
                continue;
            mApplyTemplatePopUp->addItem(
                StdStringToQString(std::filesystem::path(path).filename().string()));
            mTemplateFiles.push_back(path);
        }
    }
    mApplyTemplatePopUp->insertSeparator(mApplyTemplatePopUp->count());
    mApplyTemplatePopUp->addItem(ElementsText("kElementsOtherTemplate"));
}

void OMEditElementsDialogController::OnTemplatePopup(int index)
{
    // The pop-up works as a menu: it returns to its title whatever was chosen, so the same
    // template can be chosen again.
    mApplyTemplatePopUp->setCurrentIndex(0);
    // With 3 files the items are 0 title, 1 to 3 files, 4 separator and 5 other file, so the last
    // index opens the panel.
    if (index == mApplyTemplatePopUp->count() - 1) {
        OnApplyOther();
        return;
    }
    // Item 2 is file 1. The title gives -1 and the separator the number of files, and the range
    // test drops both.
    const int file = index - 1;
    if (file < 0 || file >= static_cast<int>(mTemplateFiles.size()))
        return;
    if (mElementsDialog->ApplyTemplate(OVFileSpec(mTemplateFiles[file])))
        ShowAppliedTemplate();
}

void OMEditElementsDialogController::OnApplyOther()
{
    std::string path;
    // A panel set for tests answers in place of the file dialog, and its path is not noted as the
    // last place used.
    if (ElementsOpenPanel()) {
        path = ElementsOpenPanel()();
    } else {
        QFileDialog panel(this, ElementsText("kElementsOpenPanelTitle"),
                          NativePathToQString(OMFilePanelPlace::StartFolder(std::string())));
        panel.setFileMode(QFileDialog::ExistingFile);
        panel.setNameFilter(QStringLiteral("Orvane (*.ovx *.ovxt)"));
        if (panel.exec() == QDialog::Accepted && !panel.selectedFiles().isEmpty())
            path = QStringToStdString(panel.selectedFiles().front());
        OMFilePanelPlace::NoteChosen(path);
    }
    // Nothing was chosen, so the elements stay as they are.
    if (path.empty())
        return;
    if (mElementsDialog->ApplyTemplate(OVFileSpec(path)))
        ShowAppliedTemplate();
}

void OMEditElementsDialogController::ShowAppliedTemplate()
{
    // The panels and pop-ups show the new list, so that no edit goes to an
    // element other than the one shown.
    const int row = std::max(0, GetSelectedElement());
    // The list and both pop-ups are refilled before a row is selected, because ShowSelectedElement
    // sets the pop-ups by title and needs the new names in them.
    PopulateElementsList();
    LoadPaginatePopup();
    LoadElementPopup();
    const int count = mElementView->count();
    // With row 10 selected and 8 elements in the new list, row 7 is taken. An empty list gives -1,
    // which selects none.
    SelectElement(std::min(row, count - 1));
    // Called outright, as SelectElement keeps the list's own signal from doing it, and the row
    // number may be unchanged anyway.
    mElementsDialog->ShowSelectedElement();
}

void OMEditElementsDialogController::SetRunnerForTests(Runner runner)
{
    // Stays in force for later dialogs until another runner is set.
    ElementsTestRunner() = std::move(runner);
}

void OMEditElementsDialogController::SetOpenPanelForTests(OpenPanel panel)
{
    // An empty function brings the file dialog back, since OnApplyOther tests for one before
    // calling it.
    ElementsOpenPanel() = std::move(panel);
}
