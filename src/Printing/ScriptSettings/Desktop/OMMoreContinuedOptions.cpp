/*
 * Shows the marker settings held in the dialog's mMoreContinued and puts them back on OK. The
 * constructor loads the controls from that copy, and Ok writes them to it, marks the document if
 * anything changed, applies the copy and repaints the script window. The font takes another path:
 * SetFont changes the copy as soon as the font dialog is accepted, and the label is refreshed from
 * it. Cancel closes without calling Apply.
 */
#include "OMMoreContinuedOptions.h"

#include "OMFontDialog.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMStringConversion.h"
#include "OVFontDesc.h"
#include "OVFontSpecDescription.h"
#include "OVMoreContinuedDialog.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "RunDialogModally.h"
#include "ScriptSettingsDocument.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Kept as a function-local static, so it exists from its first use, and returned by reference so
// that a test can set it.
OMMoreContinuedOptions::Runner& MoresTestRunner()
{
    static OMMoreContinuedOptions::Runner runner;
    return runner;
}

QString MoresText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

OMMoreContinuedOptions::OMMoreContinuedOptions(OVMoreContinuedDialog& dialog,
                                               OMSPDocument* document, QWidget* parent)
    : OMWindowController(parent), mDialog(dialog), mDocument(document),
      mDialogueBottomCheck(new QCheckBox(MoresText("kMoresBottomOfPage"), this)),
      mDialogueBottomText(new QLineEdit(this)),
      mDialogueTopCheck(new QCheckBox(MoresText("kMoresTopOfNextPage"), this)),
      mDialogueTopText(new QLineEdit(this)),
      mAutomaticContinuedsCheck(new QCheckBox(MoresText("kMoresAutomaticContinueds"), this)),
      mSceneBottomCheck(new QCheckBox(MoresText("kMoresBottomOfPage"), this)),
      mSceneBottomText(new QLineEdit(this)),
      mSceneTopCheck(new QCheckBox(MoresText("kMoresTopOfNextPage"), this)),
      mSceneTopText(new QLineEdit(this)),
      mContinuedNumbersCheck(new QCheckBox(MoresText("kMoresContinuedNumbers"), this)),
      mFontLabel(new QLabel(this)),
      mFontButton(new QPushButton(MoresText("kMoresFontButton"), this)),
      mOkButton(new QPushButton(MoresText("kMoresOK"), this)),
      mCancelButton(new QPushButton(MoresText("kMoresCancel"), this))
{
    setObjectName(QStringLiteral("MoresAndContinuedsDialog"));
    setWindowTitle(MoresText("kMoresTitle"));

    auto* dialogue = new QGroupBox(MoresText("kMoresDialogueBreaks"), this);
    auto* dialogueGrid = new QGridLayout(dialogue);
    dialogueGrid->addWidget(mDialogueBottomCheck, 0, 0);
    dialogueGrid->addWidget(mDialogueBottomText, 0, 1);
    dialogueGrid->addWidget(mDialogueTopCheck, 1, 0);
    dialogueGrid->addWidget(mDialogueTopText, 1, 1);
    // Spans both columns of row 2, since this box has no text field beside it.
    dialogueGrid->addWidget(mAutomaticContinuedsCheck, 2, 0, 1, 2);
    auto* scenes = new QGroupBox(MoresText("kMoresSceneBreaks"), this);
    auto* sceneGrid = new QGridLayout(scenes);
    sceneGrid->addWidget(mSceneBottomCheck, 0, 0);
    sceneGrid->addWidget(mSceneBottomText, 0, 1);
    sceneGrid->addWidget(mSceneTopCheck, 1, 0);
    sceneGrid->addWidget(mSceneTopText, 1, 1);
    sceneGrid->addWidget(mContinuedNumbersCheck, 2, 0, 1, 2);
    auto* font = new QHBoxLayout;
    // The stretch of 1 gives the label the spare width and keeps the button at the row's end.
    font->addWidget(mFontLabel, 1);
    font->addWidget(mFontButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dialogue);
    layout->addWidget(scenes);
    layout->addLayout(font);
    layout->addLayout(buttons);

    const OVMoreContinued& settings = mDialog.mMoreContinued;
    // The position in this array is the marker number passed to GetFlag and GetString: 0 and 1 are
    // the dialogue's bottom and top, 2 and 3 the scenes'. Ok repeats the table in the same order;
    // reordering one alone would save a marker's text under another, and a higher kMarkerCount
    // needs more entries in both.
    const std::pair<QCheckBox*, QLineEdit*> pairs[] = {{mDialogueBottomCheck, mDialogueBottomText},
                                                       {mDialogueTopCheck, mDialogueTopText},
                                                       {mSceneBottomCheck, mSceneBottomText},
                                                       {mSceneTopCheck, mSceneTopText}};
    for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
        pairs[marker].first->setChecked(settings.GetFlag(marker));
        pairs[marker].second->setText(StdStringToQString(settings.GetString(marker)));
    }
    mAutomaticContinuedsCheck->setChecked(settings.mAutoCharacterContinued);
    mContinuedNumbersCheck->setChecked(settings.mDrawContinuedNums);
    UpdateFontLabel();

    connect(mFontButton, &QPushButton::clicked, this, [this] { SetFont(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
}

OMMoreContinuedOptions::~OMMoreContinuedOptions() = default;

bool OMMoreContinuedOptions::DoModal()
{
    // Window-modal blocks only the windows above this one; with no parent the whole application is
    // blocked.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return RunDialogModally(*this, MoresTestRunner());
}

void OMMoreContinuedOptions::UpdateFontLabel()
{
    mFontLabel->setText(StdStringToQString(DescribeFontSpec(mDialog.mMoreContinued.mFontSpec)));
}

void OMMoreContinuedOptions::SetFont()
{
    // The font dialog works on a local description, so a cancelled choice leaves the copy's font
    // as it was.
    OVFontDesc desc(mDialog.mMoreContinued.mFontSpec);
    OMFontDialog font(&desc, true, this);
    if (font.DoFontDialog()) {
        // This reaches the working copy at once, but the script only if Ok later calls Apply.
        mDialog.mMoreContinued.mFontSpec = desc;
        UpdateFontLabel();
    }
}

void OMMoreContinuedOptions::Ok()
{
    // Everything goes into the copy first: IsChanged and Apply below work on what it holds, so a
    // control read after them would be neither marked nor applied.
    OVMoreContinued& settings = mDialog.mMoreContinued;
    const std::pair<QCheckBox*, QLineEdit*> pairs[] = {{mDialogueBottomCheck, mDialogueBottomText},
                                                       {mDialogueTopCheck, mDialogueTopText},
                                                       {mSceneBottomCheck, mSceneBottomText},
                                                       {mSceneTopCheck, mSceneTopText}};
    for (int marker = 0; marker < OVMoreContinued::kMarkerCount; ++marker) {
        // The text is stored even when its box is unchecked, so turning a marker off does not lose
        // its wording.
        settings.SetString(marker, QStringToStdString(pairs[marker].second->text()));
        settings.SetFlag(marker, pairs[marker].first->isChecked());
    }
    settings.mAutoCharacterContinued = mAutomaticContinuedsCheck->isChecked();
    settings.mDrawContinuedNums = mContinuedNumbersCheck->isChecked();
    // The settings are saved with the script: a change must not be lost
    // unasked when the document closes.
    if (mDialog.IsChanged())
        MarkScriptDocumentChanged(mDocument);
    mDialog.Apply();
    // The document may be null or have no window. update only schedules a repaint, so the new
    // markers appear once events are processed.
    if (OMSPWindow* window = mDocument ? mDocument->GetSPWindow() : nullptr)
        if (QWidget* shown = window->GetNSWindow())
            shown->update();
    accept();
}

void OMMoreContinuedOptions::Cancel()
{
    reject();
}

void OMMoreContinuedOptions::SetRunnerForTests(Runner runner)
{
    MoresTestRunner() = std::move(runner);
}
