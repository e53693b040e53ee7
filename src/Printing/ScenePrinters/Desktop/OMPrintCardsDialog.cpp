/*
 * Shows the card printing dialog, keeps its controls in step with the chosen layout, and on Print
 * runs an OVIndexCardPrinter over the window's script. Layout changes go through
 * SelectLayoutChoice, which enables the controls that count for that layout and records the
 * choice. The printer is handed the dialog itself for its settings, so the dialog has to outlive
 * that call: Ok hides it, prints, and closes it last.
 */
#include "OMPrintCardsDialog.h"

#include "OMDocumentWindow.h"
#include "OMPrintCardsAdjustmentDialog.h"
#include "OMScenePrintSpec.h"
#include "OMStringConversion.h"
#include "OVIndexCardPrinter.h"
#include "OVPrintSpec.h"
#include "OVSPDocument.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "PrintingFlag.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QString CardsText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// The counts from 1 up.
QComboBox* NewCardCountPopUp(QWidget* parent, int last)
{
    auto* popUp = new QComboBox(parent);
    // Counts are added in order, so an entry's index is its count less one; GetCardsAcross and
    // GetCardsDown rely on that.
    for (int count = 1; count <= last; ++count)
        popUp->addItem(QString::number(count));
    return popUp;
}

// Gives the flag its earlier value back however the print ends.
class StPrintingCards
{
public:
    // The earlier value is saved before the flag is set, so a print started while the flag is
    // already true leaves it true.
    StPrintingCards() : mSaved(gPrinting) { gPrinting = true; }
    ~StPrintingCards() { gPrinting = mSaved; }
    StPrintingCards(const StPrintingCards&) = delete;
    StPrintingCards& operator=(const StPrintingCards&) = delete;

private:
    bool mSaved;
};

} // namespace

// Returns while the dialog is still on screen. Closing it deletes it, so the caller must neither
// delete the pointer nor use it after that.
OMPrintCardsDialog* OMPrintCardsDialog::Open(OMDocumentWindow& window,
                                             const std::vector<int>& scenes, bool showScriptText)
{
    auto* dialog = new OMPrintCardsDialog(window, scenes, showScriptText);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    return dialog;
}

// The controls are made in the initializer list because the calls at the end of the body already
// enable, disable and set them.
OMPrintCardsDialog::OMPrintCardsDialog(OMDocumentWindow& window, const std::vector<int>& scenes,
                                       bool showScriptText)
    : QDialog(window.GetNSWindow()), mWindow(&window), mSelectedScenes(scenes),
      mShowScriptText(showScriptText), mLayoutChoice(new QButtonGroup(this)),
      mCardSize(new QComboBox(this)), mCardsAcrossPopUp(NewCardCountPopUp(this, 6)),
      mCardsDownPopUp(NewCardCountPopUp(this, 8)),
      mPrintSelectedCheck(new QCheckBox(CardsText("kPrintCardsSelected"), this)),
      mFrameCardCheck(new QCheckBox(CardsText("kPrintCardsFrame"), this)),
      mPaintGreyBackGround(new QCheckBox(CardsText("kPrintCardsShade"), this)),
      mPrinterAdjustment(new QPushButton(CardsText("kPrintCardsAdjustment"), this)),
      mOkButton(new QPushButton(CardsText("kPrintCardsPrint"), this)),
      mCancelButton(new QPushButton(CardsText("kPrintCardsCancel"), this))
{
    setObjectName(QStringLiteral("PrintCardsDialog"));
    setWindowTitle(CardsText("kPrintCardsTitle"));
    // The order matters: IsLargeCard takes index 0 as the small size.
    mCardSize->addItem(CardsText("kPrintCardsSmall"));
    mCardSize->addItem(CardsText("kPrintCardsLarge"));

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QGroupBox(CardsText("kPrintCardsLayout"), this);
    auto* choicesLayout = new QVBoxLayout(choices);
    const char* const layoutKeys[] = {"kPrintCardsOnePerSheet", "kPrintCardsThreePerPage",
                                      "kPrintCardsGrid"};
    // The loop index becomes the button's id and is the tag that SelectLayoutChoice switches on,
    // so the keys above must keep the order of its cases: 0 one per sheet, 1 three per page, 2
    // grid.
    for (int tag = 0; tag < 3; ++tag) {
        auto* cell = new QRadioButton(CardsText(layoutKeys[tag]), choices);
        mLayoutChoice->addButton(cell, tag);
        choicesLayout->addWidget(cell);
    }
    layout->addWidget(choices);
    auto* form = new QFormLayout;
    form->addRow(CardsText("kPrintCardsSize"), mCardSize);
    form->addRow(CardsText("kPrintCardsAcross"), mCardsAcrossPopUp);
    form->addRow(CardsText("kPrintCardsDown"), mCardsDownPopUp);
    layout->addLayout(form);
    layout->addWidget(mPrintSelectedCheck);
    layout->addWidget(mFrameCardCheck);
    layout->addWidget(mPaintGreyBackGround);
    layout->addWidget(mPrinterAdjustment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    mOkButton->setDefault(true);
    layout->addLayout(buttons);

    // idClicked comes from clicks, not from setChecked, so SelectLayoutChoice can check a button
    // without being called again.
    connect(mLayoutChoice, &QButtonGroup::idClicked, this,
            [this](int tag) { SelectLayoutChoice(tag); });
    connect(mPrinterAdjustment, &QPushButton::clicked, this, [this] { LoadPrintCardAdjustment(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, [this] { Cancel(); });

    // No click has happened yet, so the first layout is applied by hand; otherwise no button would
    // be checked and every control would be enabled.
    SelectLayoutChoice(0);
    // The grid starts at 3 across and 5 down, 15 cards, though both pop-ups stay disabled until
    // the grid is chosen.
    SetCardsAcrossTitle("3");
    SetCardsDownTitle("5");
}

OMPrintCardsDialog::~OMPrintCardsDialog() = default;

// Answers the tick even while the box is disabled, so one set for the grid is still reported after
// a switch to another layout. The other getters read their controls the same way.
bool OMPrintCardsDialog::IsFrameCards()
{
    return mFrameCardCheck->isChecked();
}

bool OMPrintCardsDialog::IsShadeBackground()
{
    return mPaintGreyBackGround->isChecked();
}

bool OMPrintCardsDialog::IsPrintSelected()
{
    return mPrintSelectedCheck->isChecked();
}

bool OMPrintCardsDialog::IsLargeCard()
{
    return mCardSize->currentIndex() != 0;
}

int OMPrintCardsDialog::GetCardsAcross()
{
    // Index 2 shows "3" and answers 3.
    return mCardsAcrossPopUp->currentIndex() + 1;
}

int OMPrintCardsDialog::GetCardsDown()
{
    return mCardsDownPopUp->currentIndex() + 1;
}

void OMPrintCardsDialog::EnableCardSize(bool enable)
{
    mCardSize->setEnabled(enable);
}

void OMPrintCardsDialog::EnableCardsAcross(bool enable)
{
    mCardsAcrossPopUp->setEnabled(enable);
}

void OMPrintCardsDialog::EnableCardsDown(bool enable)
{
    mCardsDownPopUp->setEnabled(enable);
}

void OMPrintCardsDialog::EnableFrameCards(bool enable)
{
    mFrameCardCheck->setEnabled(enable);
}

void OMPrintCardsDialog::EnableShadeBackground(bool enable)
{
    mPaintGreyBackGround->setEnabled(enable);
}

// A title that is not in the list, such as "9" here, leaves the current choice as it was.
void OMPrintCardsDialog::SetCardsAcrossTitle(const std::string& title)
{
    const int index = mCardsAcrossPopUp->findText(StdStringToQString(title));
    if (index >= 0)
        mCardsAcrossPopUp->setCurrentIndex(index);
}

void OMPrintCardsDialog::SetCardsDownTitle(const std::string& title)
{
    const int index = mCardsDownPopUp->findText(StdStringToQString(title));
    if (index >= 0)
        mCardsDownPopUp->setCurrentIndex(index);
}

bool OMPrintCardsDialog::IsThreeUpLayout()
{
    // checkedId is -1 when no button is checked, which also answers false.
    return mLayoutChoice->checkedId() == 1;
}

// Disabling a control does not reset it, so counts and ticks made for the grid are there again
// when the user comes back to it.
void OMPrintCardsDialog::SelectLayoutChoice(int tag)
{
    switch (tag) {
    case 0:
        EnableCardSize(true);
        EnableCardsAcross(false);
        EnableCardsDown(false);
        EnableFrameCards(false);
        EnableShadeBackground(false);
        SetOneCardOption(false);
        break;
    case 1:
        EnableCardSize(false);
        EnableCardsAcross(false);
        EnableCardsDown(false);
        EnableFrameCards(false);
        EnableShadeBackground(false);
        break;
    case 2:
        EnableCardSize(false);
        EnableCardsAcross(true);
        EnableCardsDown(true);
        EnableFrameCards(true);
        EnableShadeBackground(true);
        break;
    default:
        // An unknown tag leaves before SetLayout, so the controls, the recorded layout and the
        // checked button stay as they were.
        return;
    }
    SetLayout(tag);
    // Needed when the call did not come from a click, as in the constructor; the group then
    // unchecks the other buttons.
    if (QAbstractButton* cell = mLayoutChoice->button(tag))
        cell->setChecked(true);
}

// The adjustment dialog starts from the current values and works on its own copies; they are taken
// over only on Accepted, so a cancel changes nothing.
void OMPrintCardsDialog::LoadPrintCardAdjustment()
{
    OMPrintCardsAdjustmentDialog adjustment(this, mHorizontalAdjustment, mVerticalAdjustment);
    if (adjustment.Run() != QDialog::Accepted)
        return;
    mHorizontalAdjustment = adjustment.GetHorizontalValue();
    mVerticalAdjustment = adjustment.GetVerticalValue();
}

void OMPrintCardsDialog::Ok()
{
    // Hiding does not delete the dialog, but closing one made by Open does, so CloseSheet has to
    // follow PrintCards, which still uses the members and controls.
    hide();
    PrintCards();
    CloseSheet();
}

void OMPrintCardsDialog::Cancel()
{
    CloseSheet();
}

void OMPrintCardsDialog::PrintCards()
{
    // A document of another kind, or one without a script, prints nothing, and Ok still closes the
    // dialog.
    auto* document = dynamic_cast<OVSPDocument*>(mWindow->GetQuireDocument());
    OVScript* script = document ? document->GetScript() : nullptr;
    if (!script)
        return;
    OVIndexCardPrinter printer(CreateScenePrintSpec(), document->GetTitle(), script,
                               mSelectedScenes, mShowScriptText);
    // The choices have to reach the printer before Print runs.
    printer.ApplyDialogSettings(*this);
    // Declared after the printer, so the flag gets its earlier value back before the printer is
    // destroyed, also when Print throws.
    StPrintingCards printing;
    printer.Print();
}

void OMPrintCardsDialog::CloseSheet()
{
    close();
}
