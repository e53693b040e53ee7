/*
 * Edits how a script's paragraph numbers are drawn, and numbers or clears the paragraphs of one
 * element. The constructor copies the scene-number manager from the script's text and then fills
 * the controls from the live one. Offsets and draw flags stay in the controls until Ok, while a
 * chosen font goes straight into the live manager. Ok stores the controls, compares the result
 * with the copy, closes the dialog and only then changes the numbers; reject puts the copy back.
 */
#include "OMParagraphNumbersDialog.h"

#include "InchPoints.h"
#include "OMFontDialog.h"
#include "OMInchStepper.h"
#include "OMStringConversion.h"
#include "OVElementList.h"
#include "OVElementsDialog.h"
#include "OVFontDesc.h"
#include "OVFontSpecDescription.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>

namespace {

OMParagraphNumbersDialog::Runner& NumbersTestRunner()
{
    static OMParagraphNumbersDialog::Runner runner;
    return runner;
}

QString NumbersText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The offsets reach across a wide page.
constexpr double kLargestOffset = 14.0;
// The element whose paragraphs the dialog offers first: Scene Heading.
constexpr int kFirstOfferedElement = 1;

// Ok relies on this to decide whether the document changed. A setting added to the manager and
// edited here must be compared too, or its change would not mark the document.
bool SameSettings(const OVSceneNumberMgr& a, const OVSceneNumberMgr& b)
{
    return a.mNumberFontSpec == b.mNumberFontSpec && a.mDrawLeftSceneNum == b.mDrawLeftSceneNum &&
           a.mDrawRightSceneNum == b.mDrawRightSceneNum &&
           a.mLeftSceneNumIndent == b.mLeftSceneNumIndent &&
           a.mRightSceneNumIndent == b.mRightSceneNumIndent;
}

// Turns a missing text into an exception, so callers can use the reference without a test. The
// constructor calls it while initialising its members, so for such a document no dialog comes into
// being.
OVSPText& ScriptTextOf(OVSPDocument& document)
{
    OVSPText* text = document.GetSPText();
    if (!text)
        throw std::logic_error("a script document without its text");
    return *text;
}

} // namespace

// The saved settings are a copy, not a reference; later changes to the live manager leave them as
// they were when the dialog opened.
OMParagraphNumbersDialog::OMParagraphNumbersDialog(OVSPDocument& document, QWidget* parent)
    : OMWindowController(parent), mDocument(document),
      mSavedSettings(ScriptTextOf(document).GetTextData().mSceneNumberMgr),
      mMultiPanelView(new QTabWidget(this)),
      mRenumberCheck(new QCheckBox(NumbersText("kSceneNumbersRenumber"), this)),
      mRemoveNumberCheck(new QCheckBox(NumbersText("kSceneNumbersRemove"), this)),
      mElementsPopup(new QComboBox(this)), mStartingNumberText(new QLineEdit(this)),
      mCurrentSceneCheck(new QCheckBox(NumbersText("kSceneNumbersCurrentScene"), this)),
      mExistingNumberCheck(new QCheckBox(NumbersText("kSceneNumbersKeepExisting"), this)),
      mLeftDrawCheck(new QCheckBox(NumbersText("kSceneNumbersDrawLeft"), this)),
      mRightDrawCheck(new QCheckBox(NumbersText("kSceneNumbersDrawRight"), this)),
      mLeftOptionLabel(new QLabel(this)), mLeftOptionStepper(new OMInchStepper(this)),
      mRightOptionLabel(new QLabel(this)), mRightOptionStepper(new OMInchStepper(this)),
      mFontTypeLabel(new QLabel(this)),
      mFontSettingButton(new QPushButton(NumbersText("kSceneNumbersFontButton"), this)),
      mOkButton(new QPushButton(NumbersText("kSceneNumbersOK"), this)),
      mCancelButton(new QPushButton(NumbersText("kSceneNumbersCancel"), this))
{
    setObjectName(QStringLiteral("ParagraphNumbersDialog"));
    setWindowTitle(NumbersText("kSceneNumbersTitle"));

    // Both panels are made without a parent; the tab widget takes ownership of them in addTab.
    auto* numbersPanel = new QWidget;
    auto* numbers = new QFormLayout(numbersPanel);
    numbers->addRow(mRenumberCheck);
    numbers->addRow(mRemoveNumberCheck);
    numbers->addRow(NumbersText("kSceneNumbersElement"), mElementsPopup);
    numbers->addRow(NumbersText("kSceneNumbersStart"), mStartingNumberText);
    numbers->addRow(mCurrentSceneCheck);
    numbers->addRow(mExistingNumberCheck);

    auto* optionsPanel = new QWidget;
    auto* options = new QGridLayout(optionsPanel);
    options->addWidget(mLeftDrawCheck, 0, 0);
    options->addWidget(mLeftOptionLabel, 0, 1);
    options->addWidget(mLeftOptionStepper, 0, 2);
    options->addWidget(mRightDrawCheck, 1, 0);
    options->addWidget(mRightOptionLabel, 1, 1);
    options->addWidget(mRightOptionStepper, 1, 2);
    options->addWidget(mFontTypeLabel, 2, 0, 1, 2);
    options->addWidget(mFontSettingButton, 2, 2);
    // The empty fourth row takes up spare height and keeps the controls together at the top.
    options->setRowStretch(3, 1);
    for (OMInchStepper* stepper : {mLeftOptionStepper, mRightOptionStepper}) {
        stepper->SetMaximum(kLargestOffset);
        stepper->SetIncrement(0.01);
    }

    mMultiPanelView->addTab(numbersPanel, NumbersText("kSceneNumbersNumbersTab"));
    mMultiPanelView->addTab(optionsPanel, NumbersText("kSceneNumbersOptionsTab"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mMultiPanelView);
    layout->addLayout(buttons);

    // The controls must hold their starting values before the fields are enabled, since that step
    // reads the two check boxes. Both start unchecked, so the element list and the numbering
    // fields start disabled.
    InitPanel();
    UpdatePanel();
    EnableOrDisableNumberFields();

    // The clicked signal comes from the user's clicks and not from setChecked, so when one handler
    // unchecks the other box, the other handler does not run.
    connect(mRenumberCheck, &QCheckBox::clicked, this, [this] { UpdateRenumberPanel(); });
    connect(mRemoveNumberCheck, &QCheckBox::clicked, this, [this] { UpdateRemovePanel(); });
    // A step changes only the label beside the stepper; the manager gets the new offset in
    // SavePanel.
    mLeftOptionStepper->SetStepAction([this] {
        mLeftOptionLabel->setText(
            StdStringToQString(OVElementsDialog::FormatInches(mLeftOptionStepper->GetValue())));
    });
    mRightOptionStepper->SetStepAction([this] {
        mRightOptionLabel->setText(
            StdStringToQString(OVElementsDialog::FormatInches(mRightOptionStepper->GetValue())));
    });
    connect(mFontSettingButton, &QPushButton::clicked, this, [this] { ShowFontSetting(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMParagraphNumbersDialog::~OMParagraphNumbersDialog() = default;

// Returns the live manager inside the script's text, fetched afresh on each call. Whatever is
// written through it is in the document at once.
OVSceneNumberMgr& OMParagraphNumbersDialog::GetSceneNumberMgr() const
{
    return ScriptTextOf(mDocument).GetTextData().mSceneNumberMgr;
}

// The dialog lives on the stack for the whole call, so its controls can still be read after accept
// has closed it.
bool OMParagraphNumbersDialog::ShowParagraphNumbersDialog(OVSPDocument& document, QWidget* parent)
{
    OMParagraphNumbersDialog dialog(document, parent);
    return dialog.DoModal();
}

bool OMParagraphNumbersDialog::DoModal()
{
    // With a parent only that window and those above it are blocked; without one there is no
    // window to attach to, so the whole application is.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, NumbersTestRunner());
}

void OMParagraphNumbersDialog::InitPanel()
{
    mRenumberCheck->setChecked(false);
    mRemoveNumberCheck->setChecked(false);
    BuildElementsPopup();
    // The list must be built first. If it has fewer than two elements, this index is out of range
    // and nothing is selected, which RenumberScenes and DeleteSceneNumbers take as nothing to do.
    mElementsPopup->setCurrentIndex(kFirstOfferedElement);
    mCurrentSceneCheck->setChecked(false);
    mExistingNumberCheck->setChecked(true);
    mStartingNumberText->setText(QStringLiteral("1"));
    InitOptionStepper();
}

void OMParagraphNumbersDialog::InitOptionStepper()
{
    const OVSceneNumberMgr& numbers = GetSceneNumberMgr();
    mLeftOptionStepper->SetValue(InchesFromPoints(numbers.mLeftSceneNumIndent));
    mRightOptionStepper->SetValue(InchesFromPoints(numbers.mRightSceneNumIndent));
}

// Rows are added in the order of the element list, so a row's index is also its element's index.
// RenumberScenes and DeleteSceneNumbers look the element up that way; sorting or leaving out rows
// here would make them act on the wrong element.
void OMParagraphNumbersDialog::BuildElementsPopup()
{
    mElementsPopup->clear();
    if (const OVElementList* elements = ScriptTextOf(mDocument).GetElementList())
        for (const OVElement& element : elements->GetElements())
            mElementsPopup->addItem(StdStringToQString(element.GetDisplayName()));
}

// The labels are written from the steppers' values, so the steppers have to be set before them.
void OMParagraphNumbersDialog::UpdatePanel()
{
    UpdateFontDescCaption();
    InitOptionStepper();
    mLeftOptionLabel->setText(
        StdStringToQString(OVElementsDialog::FormatInches(mLeftOptionStepper->GetValue())));
    mRightOptionLabel->setText(
        StdStringToQString(OVElementsDialog::FormatInches(mRightOptionStepper->GetValue())));
    const OVSceneNumberMgr& numbers = GetSceneNumberMgr();
    mLeftDrawCheck->setChecked(numbers.mDrawLeftSceneNum);
    mRightDrawCheck->setChecked(numbers.mDrawRightSceneNum);
}

void OMParagraphNumbersDialog::UpdateFontDescCaption()
{
    mFontTypeLabel->setText(
        StdStringToQString(DescribeFontSpec(GetSceneNumberMgr().mNumberFontSpec)));
}

// Both actions need an element, but only renumbering uses the starting number and the two options.
// With neither box checked, all four fields are disabled.
void OMParagraphNumbersDialog::EnableOrDisableNumberFields()
{
    const bool renumber = mRenumberCheck->isChecked();
    const bool remove = mRemoveNumberCheck->isChecked();
    mElementsPopup->setEnabled(renumber || remove);
    for (QWidget* field : std::initializer_list<QWidget*>{mStartingNumberText, mCurrentSceneCheck,
                                                          mExistingNumberCheck})
        field->setEnabled(renumber);
}

// Checking this box clears the other one, so the two actions exclude each other; unchecking it
// leaves the other alone, and both may be off.
void OMParagraphNumbersDialog::UpdateRenumberPanel()
{
    if (mRenumberCheck->isChecked())
        mRemoveNumberCheck->setChecked(false);
    EnableOrDisableNumberFields();
}

void OMParagraphNumbersDialog::UpdateRemovePanel()
{
    if (mRemoveNumberCheck->isChecked())
        mRenumberCheck->setChecked(false);
    EnableOrDisableNumberFields();
}

// The font dialog works on a local description, so cancelling it leaves the manager as it was. An
// accepted font is written at once and the caption follows; the document is not marked here, as Ok
// finds the change when it compares the settings.
void OMParagraphNumbersDialog::ShowFontSetting()
{
    OVSceneNumberMgr& numbers = GetSceneNumberMgr();
    OVFontDesc desc(numbers.mNumberFontSpec);
    OMFontDialog dialog(&desc, false, this);
    if (dialog.DoFontDialog()) {
        numbers.SetNumberFontSpec(desc);
        UpdateFontDescCaption();
    }
}

void OMParagraphNumbersDialog::SavePanel()
{
    OVSceneNumberMgr& numbers = GetSceneNumberMgr();
    numbers.mLeftSceneNumIndent = TruncatedPointsFromInches(mLeftOptionStepper->GetValue());
    numbers.mRightSceneNumIndent = TruncatedPointsFromInches(mRightOptionStepper->GetValue());
    numbers.mDrawLeftSceneNum = mLeftDrawCheck->isChecked();
    numbers.mDrawRightSceneNum = mRightDrawCheck->isChecked();
}

void OMParagraphNumbersDialog::RenumberScenes()
{
    const OVElementList* elements = ScriptTextOf(mDocument).GetElementList();
    const int index = mElementsPopup->currentIndex();
    // An empty selection has index -1, and an index past the end has no element; either way
    // nothing is renumbered.
    if (!elements || index < 0 || index >= static_cast<int>(elements->GetElements().size()))
        return;
    // A copy is taken, so the call below does not depend on a reference into the element list
    // while the document changes.
    const OVElement element = elements->GetElements()[index];
    // The starting number is passed on as the text typed, without being read as a number here.
    mDocument.RenumberScenes(element, mExistingNumberCheck->isChecked(),
                             QStringToStdString(mStartingNumberText->text()),
                             mCurrentSceneCheck->isChecked());
}

void OMParagraphNumbersDialog::DeleteSceneNumbers()
{
    const OVElementList* elements = ScriptTextOf(mDocument).GetElementList();
    const int index = mElementsPopup->currentIndex();
    if (!elements || index < 0 || index >= static_cast<int>(elements->GetElements().size()))
        return;
    // Copied for the same reason as in RenumberScenes.
    const OVElement element = elements->GetElements()[index];
    mDocument.DeleteSceneNumbers(element);
}

// The order matters: the controls are saved before the settings are compared, since an offset or
// flag still in its control would not count as a change.
void OMParagraphNumbersDialog::Ok()
{
    SavePanel();
    // The settings are stored with the document: a change must not be lost
    // unasked when the document closes.
    if (!SameSettings(GetSceneNumberMgr(), mSavedSettings))
        mDocument.SetDirty(true);
    const bool renumber = mRenumberCheck->isChecked();
    const bool remove = mRemoveNumberCheck->isChecked();
    // This ends the dialog but does not destroy it; the two calls below still read the element
    // list and the numbering fields.
    accept();
    if (renumber)
        RenumberScenes();
    if (remove)
        DeleteSceneNumbers();
    // The text is redrawn even when no numbers were changed, because the offsets, flags or font
    // may have been.
    if (OVSPText* text = mDocument.GetSPText())
        text->Invalidate();
}

void OMParagraphNumbersDialog::Cancel()
{
    reject();
}

// Cancel ends here as well. The whole manager is put back before the base class ends the dialog,
// including a font that ShowFontSetting has already written.
void OMParagraphNumbersDialog::reject()
{
    GetSceneNumberMgr() = mSavedSettings;
    OMWindowController::reject();
}

void OMParagraphNumbersDialog::SetRunnerForTests(Runner runner)
{
    NumbersTestRunner() = std::move(runner);
}
