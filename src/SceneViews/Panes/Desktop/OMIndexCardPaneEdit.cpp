/*
 * Edits a card's heading or summary in the card's own widgets by moving the keyboard focus in and
 * out of them. It keeps the pane, the scene index and the field, and looks the card up anew for
 * each operation, since the grid reuses its cells and a kept card pointer could come to show
 * another scene.
 */
#include "OMIndexCardPaneEdit.h"

#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMStringConversion.h"
#include "OVScenePane.h"

OMIndexCardPaneEdit::~OMIndexCardPaneEdit() = default;

OMIndexCardCellView* OMIndexCardPaneEdit::EditedCard() const
{
    if (mPane == nullptr || mSceneIndex < 0)
        return nullptr;
    return mPane->GetCardController()->CardAt(static_cast<unsigned>(mSceneIndex));
}

void OMIndexCardPaneEdit::BeginEdit(OMIndexCardPane* pane, int index)
{
    // Stored before the check, so a null pane or negative index also makes the later calls find no
    // card.
    mPane = pane;
    mSceneIndex = index;
    if (pane == nullptr || index < 0)
        return;
    // Scrolling comes before the lookup because a card off the screen cannot be found.
    pane->ScrollToItem(index);
    pane->SelectScene(index);
    mCurrentField = pane->GetEditField();
    OMIndexCardCellView* card = EditedCard();
    if (card == nullptr)
        return;
    // Qt gives a widget the keyboard focus only once its window is active.
    card->window()->activateWindow();
    if (mCurrentField == OVScenePane::kHeadingField)
        card->GetHeadingField()->setFocus(Qt::OtherFocusReason);
    else if (mCurrentField == OVScenePane::kSummaryField)
        card->GetSummaryView()->setFocus(Qt::OtherFocusReason);
}

void OMIndexCardPaneEdit::EndEdit()
{
    if (OMIndexCardCellView* card = EditedCard()) {
        QWidget* focus = card->window()->focusWidget();
        // The grid takes the focus just when it lies inside this card; a focus elsewhere in the
        // window is left alone.
        if (focus != nullptr && card->isAncestorOf(focus))
            card->GetController()->GetCollectionView()->setFocus(Qt::OtherFocusReason);
    }
    mCurrentField = OVScenePane::kNoField;
}

std::string OMIndexCardPaneEdit::GetText() const
{
    const OMIndexCardCellView* card = EditedCard();
    if (card == nullptr)
        return "";
    if (mCurrentField == OVScenePane::kHeadingField)
        return QStringToStdString(card->GetHeadingField()->text());
    if (mCurrentField == OVScenePane::kSummaryField)
        return QStringToStdString(card->GetSummaryView()->toPlainText());
    return "";
}

void OMIndexCardPaneEdit::SetText(const std::string& text)
{
    OMIndexCardCellView* card = EditedCard();
    if (card == nullptr)
        return;
    // The field is kept aside and put back at the end, so it outlasts whatever the commit sets
    // off.
    const int field = mCurrentField;
    if (field == OVScenePane::kHeadingField) {
        card->GetHeadingField()->setText(StdStringToQString(text));
        // Setting text from code does not count as finished editing in Qt, so the commit is called
        // outright.
        card->CommitHeading();
    } else if (field == OVScenePane::kSummaryField) {
        card->GetSummaryView()->setPlainText(StdStringToQString(text));
        card->CommitSummary();
    }
    mCurrentField = field;
}
