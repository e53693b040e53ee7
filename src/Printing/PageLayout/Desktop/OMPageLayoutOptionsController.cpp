/*
 * Shows line spacing, smart quotes and sentence breaking as read into mOptions, and applies them
 * from there. Save first copies the controls into that same object and then calls Apply, so
 * SetupWithText has to come before Save.
 */
#include "OMPageLayoutOptionsController.h"

#include "OMStringConversion.h"
#include "PageSetupText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

OMPageLayoutOptionsController::OMPageLayoutOptionsController(QWidget* parent)
    : QWidget(parent), mLineSpacing(new QComboBox(this)),
      mSmartQuotes(new QCheckBox(PageSetupText("kPageLayoutSmartQuotes"), this)),
      mDialogueBreak(new QCheckBox(PageSetupText("kPageLayoutBreakAtSentences"), this))
{
    mLineSpacing->setObjectName(QStringLiteral("lineSpacingPopup"));
    mSmartQuotes->setObjectName(QStringLiteral("smartQuotesCheckBox"));
    mDialogueBreak->setObjectName(QStringLiteral("dialogueBreakCheckBox"));
    // Leading -1 to 2.
    for (const char* key :
         {"kPageLayoutVeryTight", "kPageLayoutTight", "kPageLayoutNormal", "kPageLayoutLoose"})
        mLineSpacing->addItem(PageSetupText(key));
    auto* layout = new QFormLayout(this);
    layout->addRow(PageSetupText("kPageLayoutLineSpacing"), mLineSpacing);
    layout->addRow(mSmartQuotes);
    layout->addRow(mDialogueBreak);
}

OMPageLayoutOptionsController::~OMPageLayoutOptionsController() = default;

void OMPageLayoutOptionsController::SetupWithText(OVQuireText* text)
{
    mOptions = OVDocOptionsDataTransfer::FromText(text);
    // An index outside the four entries, such as 4, leaves the pop-up without a selection; Save
    // relies on that to keep the value read.
    mLineSpacing->setCurrentIndex(mOptions.mLineSpacingIndex);
    mSmartQuotes->setChecked(mOptions.mSmartQuotes);
    mDialogueBreak->setChecked(mOptions.mBreakAtSentences);
    // Only greys the box out: it still shows its state, and Save reads it back like the others.
    mDialogueBreak->setEnabled(mOptions.mDialogueBreakAvailable);
}

void OMPageLayoutOptionsController::Save()
{
    mOptions.mSmartQuotes = mSmartQuotes->isChecked();
    mOptions.mBreakAtSentences = mDialogueBreak->isChecked();
    // A spacing outside the list (a hand-edited file) stays as it is.
    if (mLineSpacing->currentIndex() >= 0)
        mOptions.mLineSpacingIndex = mLineSpacing->currentIndex();
    // Comes last, since it works on the values just copied in.
    mOptions.Apply();
}
