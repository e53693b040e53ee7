/*
 * Runs the index cards on Qt by joining the pane to a view controller, which supplies the cards,
 * and an edit object, which moves the focus into a card's field. An edit starts by naming the
 * field on the pane and then calling the edit object, which reads that name back. Field rectangles
 * are taken from the live card widgets, so they exist just for cards the controller can find.
 */
#include "OMIndexCardPane.h"

#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPaneEdit.h"
#include "OMIndexCardPaneViewController.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMSceneMenuImageItem.h"
#include "OMScenePrintMakers.h"
#include "OVSPText.h"
#include "OVScript.h"

OMIndexCardPane::OMIndexCardPane(OVScript* script)
    : OVIndexCardPane(script), mEdit(std::make_unique<OMIndexCardPaneEdit>()),
      mCardController(new OMIndexCardPaneViewController(script, this))
{
    SetPanes(this, mCardController);
    ObserveScript(script);
    AttachToScript();
    mCardController->RebuildCells();
    // The font and cards across kept with the script are applied once the cells exist; without
    // script text neither is set here.
    if (OVSPText* text = GetScriptText()) {
        const OVIndexCardPrefs& prefs = text->GetTextData().mSceneNavPrefs;
        SetFont(prefs.mFontSpec);
        SetCardsAcross(prefs.mCardsAcross);
    }
}

OMIndexCardPane::~OMIndexCardPane()
{
    // Editing ends first because EndEditing goes through the controller, which the next step takes
    // away.
    EndEditing();
    // The cards go while the pane they call still stands.
    DeleteController();
    mCardController = nullptr;
}

QSize OMIndexCardPane::GetCardSize() const
{
    return mCardController->GetCellSize();
}

namespace {

OVGenericRect<int> CardFieldRectInWindow(const QWidget* field)
{
    if (field == nullptr)
        return OVGenericRect<int>();
    // The field's corner is mapped through its parents: a field at 10, 8 in a card at 200, 120 of
    // the window gives 210, 128.
    const QPoint origin = field->mapTo(field->window(), QPoint(0, 0));
    return OVGenericRect<int>(origin.x(), origin.y(), field->width(), field->height());
}

} // namespace

OVGenericRect<int> OMIndexCardPane::GetHeadingRect(int index) const
{
    // A negative index is caught before the cast, which would turn it into a very large unsigned
    // one.
    const OMIndexCardCellView* card =
        index >= 0 ? mCardController->CardAt(static_cast<unsigned>(index)) : nullptr;
    return CardFieldRectInWindow(card != nullptr ? card->GetHeadingField() : nullptr);
}

OVGenericRect<int> OMIndexCardPane::GetSummaryRect(int index) const
{
    const OMIndexCardCellView* card =
        index >= 0 ? mCardController->CardAt(static_cast<unsigned>(index)) : nullptr;
    return CardFieldRectInWindow(card != nullptr ? card->GetSummaryView() : nullptr);
}

void OMIndexCardPane::AdjustHeadingRect(OVGenericRect<int>& rect)
{
    // A heading at 210, 128 sized 180 by 20 gives an editor at 215, 132 sized 168 by 21, so its
    // right edge lies 7 inside the heading's.
    rect = OVGenericRect<int>(rect.mX + 5, rect.mY + 4, rect.mWidth - 12, rect.mHeight + 1);
}

void OMIndexCardPane::InsetSummaryRect(OVGenericRect<int>& rect)
{
    rect = OVGenericRect<int>(rect.mX + 5, rect.mY + 5, rect.mWidth - 10, rect.mHeight - 10);
}

void OMIndexCardPane::EndEditing()
{
    // The controller goes first so that the field's commit runs while the pane still names the
    // edited field; resetting it to none comes last.
    mCardController->EndEditing();
    mEdit->EndEdit();
    SetEditField(kNoField);
}

void OMIndexCardPane::EditHeading(int index)
{
    // The field must be set before BeginEdit, which asks the pane for it to choose the widget to
    // focus.
    SetEditField(kHeadingField);
    mEdit->BeginEdit(this, index);
}

void OMIndexCardPane::EditSummary(int index)
{
    SetEditField(kSummaryField);
    mEdit->BeginEdit(this, index);
}

void OMIndexCardPane::EditNextField(int fieldKind, int index)
{
    const FieldMove move = NextField(GetViewMode(), fieldKind, index);
    // A move off either end is dropped and the present edit stays as it is: with 5 scenes, index 5
    // goes nowhere.
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kSummaryField)
        EditSummary(move.mIndex);
    else
        EditHeading(move.mIndex);
}

void OMIndexCardPane::EditPreviousField(int fieldKind, int index)
{
    const FieldMove move = PreviousField(GetViewMode(), fieldKind, index);
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kSummaryField)
        EditSummary(move.mIndex);
    else
        EditHeading(move.mIndex);
}

bool OMIndexCardPane::CanPrint() const
{
    return OMScenePrintMakers::CanPrintCards();
}

void OMIndexCardPane::Print()
{
    OMDocumentWindow* window = OMDisplayMgr::GetFrontDocumentWindow();
    if (window == nullptr)
        return;
    // The last argument is true just in script cards mode, which makes the sheet show script text.
    OMScenePrintMakers::OpenPrintCards(*window, GetSelectedSceneIndexes(),
                                       GetViewMode() == kScriptCardsMode);
}

std::shared_ptr<OVContextMenuItem>
OMIndexCardPane::CreateImageMenuItem(const std::string& title, int commandId, bool checked,
                                     const std::string& imageName)
{
    return CreateSceneMenuImageItem(title, commandId, checked, imageName);
}
