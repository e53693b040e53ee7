/*
 * Supplies the card grid with cells, moves the edit from field to field, and carries out and
 * updates the card menu items. The grid asks for a cell by index, and SetCellValues fills a new or
 * reused one from the pane's mode, the grid's selection and the script's scene. Menu actions
 * arrive by name in PerformAction and take their value from the item's title, while UpdateCommand
 * sets the check marks by comparing such titles with the present settings. A font change ends the
 * edit, stores the font and rebuilds the cells, in that order.
 */
#include "OMIndexCardPaneViewController.h"

#include "OMGridView.h"
#include "OMIndexCardCellView.h"
#include "OMIndexCardPane.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMStringConversion.h"
#include "OVCommandUIObject.h"
#include "OVIndexCardPaneCommandFactory.h"
#include "OVSPText.h"
#include "OVScript.h"

#include <QAction>

#include <cstdlib>

namespace {

// An item's title read as a whole number; 0 when it is none.
int CardItemNumber(const std::string& title)
{
    // Leading digits are enough: "12 pt" reads as 12 and "Other" as 0, which the callers that
    // change a setting ignore.
    return std::atoi(title.c_str());
}

} // namespace

OMIndexCardPaneViewController::OMIndexCardPaneViewController(OVScript* script,
                                                             OMIndexCardPane* pane)
    : OMScenePaneViewController(script, pane, pane), mCardPane(pane)
{}

OMIndexCardPaneViewController::~OMIndexCardPaneViewController() = default;

OMGridViewCell* OMIndexCardPaneViewController::CellForIndex(OMGridView& view, unsigned index)
{
    auto* cell = dynamic_cast<OMIndexCardCellView*>(view.DequeueReusableCell(GetCellIdentifier()));
    // The cast gives null both when no cell is free and when the free one is of another type. The
    // font is passed just here, not in SetCellValues, so a font change has to rebuild the cells.
    if (cell == nullptr)
        cell = new OMIndexCardCellView(GetCellIdentifier(), this, mCardPane->GetFont());
    SetCellValues(*cell, index);
    return cell;
}

void OMIndexCardPaneViewController::RefreshCell(OMGridView& /*view*/, OMGridViewCell& cell)
{
    // A cell with a negative index has no scene to show, and the cast below would make that index
    // a huge one.
    if (auto* card = dynamic_cast<OMIndexCardCellView*>(&cell); card && card->GetIndex() >= 0)
        SetCellValues(*card, static_cast<unsigned>(card->GetIndex()));
}

void OMIndexCardPaneViewController::SetCellValues(OMIndexCardCellView& cell, unsigned index)
{
    cell.SetDisplayMode(mCardPane->GetViewMode());
    cell.SetSelected(GetCollectionView()->IsCellSelectedAtIndex(index));
    // A reused cell may still carry the marks of its former place, so the drop indicator is
    // cleared along with the rest.
    cell.SetDropIndicatorSide(0);
    cell.SetScene(GetScript() != nullptr ? GetScript()->GetScene(static_cast<int>(index))
                                         : OVScene());
}

void OMIndexCardPaneViewController::AdjustCellsForView()
{
    OMGridView* view = GetCollectionView();
    const unsigned columns = view->GetDesiredNumberOfColumns();
    // Zero columns would divide by zero below, and with the automatic setting there is no fixed
    // count to divide by.
    if (columns == 0 || columns == OMGridView::kAutomatic)
        return;
    const int width = view->GetFrameWidth() / static_cast<int>(columns);
    // The height is 60% of the width, cut to a whole number: a frame of 1000 with 3 columns gives
    // 333 by 199. Since it follows from the width alone, comparing widths is enough to leave an
    // unchanged size alone.
    if (width != view->GetCellSize().width())
        view->SetCellSize(QSize(width, static_cast<int>(width + width * -0.4)));
}

OMIndexCardCellView* OMIndexCardPaneViewController::CardAt(unsigned index) const
{
    return dynamic_cast<OMIndexCardCellView*>(GetCollectionView()->CellAtIndex(index));
}

void OMIndexCardPaneViewController::FocusField(unsigned index, int field)
{
    OMGridView* view = GetCollectionView();
    // The scroll brings the card on screen before CardAt looks for it. If none is found, the
    // selection has still moved but the focus has not.
    view->ScrollToCellAtIndex(index);
    view->SelectCellAtIndex(index, true);
    OMIndexCardCellView* card = CardAt(index);
    if (card == nullptr)
        return;
    if (field == OVScenePane::kSummaryField)
        card->GetSummaryView()->setFocus(Qt::TabFocusReason);
    else
        card->GetHeadingField()->setFocus(Qt::TabFocusReason);
}

void OMIndexCardPaneViewController::SceneViewEditNextField()
{
    const unsigned current = GetCollectionView()->CurrentIndex();
    if (current == OMGridView::kNotFound)
        return;
    const int field = mCardPane->GetEditField();
    const int mode = mCardPane->GetViewMode();
    // With summaries shown the path runs heading 3, summary 3, heading 4; in script cards mode it
    // runs from heading to heading.
    if (field == OVScenePane::kHeadingField && mode == OVScenePane::kSummaryCardsMode) {
        FocusField(current, OVScenePane::kSummaryField);
        return;
    }
    if (field == OVScenePane::kSummaryField || mode == OVScenePane::kScriptCardsMode) {
        // The last card has no next one, so the focus stays there. Adding to the index, rather
        // than taking 1 from the count, keeps an empty grid from wrapping round.
        if (current + 1 < GetCollectionView()->GetNumberOfCells())
            FocusField(current + 1, OVScenePane::kHeadingField);
    }
}

void OMIndexCardPaneViewController::SceneViewEditPreviousField()
{
    const unsigned current = GetCollectionView()->CurrentIndex();
    if (current == OMGridView::kNotFound)
        return;
    const int field = mCardPane->GetEditField();
    if (field == OVScenePane::kSummaryField) {
        FocusField(current, OVScenePane::kHeadingField);
        return;
    }
    // The first heading has nothing before it, and the test also keeps the unsigned index from
    // wrapping below 0. From heading 4 the move goes to summary 3 with summaries shown, else to
    // heading 3.
    if (field == OVScenePane::kHeadingField && current != 0)
        FocusField(current - 1, mCardPane->GetViewMode() == OVScenePane::kSummaryCardsMode
                                    ? OVScenePane::kSummaryField
                                    : OVScenePane::kHeadingField);
}

void OMIndexCardPaneViewController::ChangeCardsAcross(const std::string& title)
{
    const int across = CardItemNumber(title);
    if (across <= 0)
        return;
    mCardPane->ChangeCardsAcross(across);
}

void OMIndexCardPaneViewController::SetCardFontFamily(const std::string& family)
{
    // The edit ends first so that typed text is committed before RebuildCells replaces the cells
    // holding it.
    mCardPane->EndEditing();
    // Working on a copy of the base font changes the family and keeps its size and styles.
    OVFontSpec font = mCardPane->GetFont().GetBaseFont();
    font.SetFont(family);
    mCardPane->SetAndStoreFont(font);
    RebuildCells();
    mCardPane->SetModified();
}

void OMIndexCardPaneViewController::SetCardFontSize(const std::string& size)
{
    const int points = CardItemNumber(size);
    if (points <= 0)
        return;
    mCardPane->EndEditing();
    OVFontSpec font = mCardPane->GetFont().GetBaseFont();
    font.SetSize(points);
    mCardPane->SetAndStoreFont(font);
    // The size is also written straight into the preferences kept with the script, which needs
    // script text to be there.
    if (OVSPText* text = mCardPane->GetScriptText())
        text->GetTextData().mSceneNavPrefs.mFontSpec.SetSize(points);
    RebuildCells();
    mCardPane->SetModified();
}

void OMIndexCardPaneViewController::SetCellFieldsEditable(unsigned index, bool editable)
{
    // The index is tested before the lookup, and a card that is not found is passed over.
    if (OMIndexCardCellView* card = index != OMGridView::kNotFound ? CardAt(index) : nullptr)
        card->SetFieldsEditable(editable);
}

bool OMIndexCardPaneViewController::RespondsToAction(const std::string& action) const
{
    return action == kChangeCardsAcrossAction || action == kSetFontAction ||
           action == kSetSizeAction || action == kSendToScriptAction ||
           OMScenePaneViewController::RespondsToAction(action);
}

bool OMIndexCardPaneViewController::PerformAction(const std::string& action, QAction* item)
{
    // The base class has first claim, so an action name it knows never reaches the card actions
    // below.
    if (OMScenePaneViewController::RespondsToAction(action))
        return OMScenePaneViewController::PerformAction(action, item);
    // Sending to the script needs no menu item, so it is handled before the null test that the
    // title-driven actions depend on.
    if (action == kSendToScriptAction) {
        mCardPane->ExecuteCommand(OVIndexCardPaneCommandFactory::kSendToScript);
        return true;
    }
    if (item == nullptr)
        return false;
    // Qt marks a shortcut letter with an ampersand. Left in, "&12" would read as 0 and the choice
    // would be ignored; the text is a copy, so the item keeps its mark.
    const std::string title = QStringToStdString(item->text().remove(QLatin1Char('&')));
    if (action == kChangeCardsAcrossAction)
        ChangeCardsAcross(title);
    else if (action == kSetFontAction)
        SetCardFontFamily(title);
    else if (action == kSetSizeAction)
        SetCardFontSize(title);
    else
        return false;
    return true;
}

bool OMIndexCardPaneViewController::UpdateCommand(OVCommandUIObject& command)
{
    const int tag = command.GetTag();
    if (tag == kFontItem) {
        // The pane's font command enables it (a secure script's disables
        // it); the check mark is the card font's.
        if (!GetPane()->UpdateCommand(command))
            command.SetEnabled(true);
        // Set after the pane's answer, so the family in use is checked whether the item is enabled
        // or not.
        command.SetChecked(command.GetText() == mCardPane->GetFont().GetBaseFont().GetFont());
        return true;
    }
    // The pane's factory first: in a secure script it disables everything.
    if (GetPane()->UpdateCommand(command))
        return true;
    switch (tag) {
    case kPasteScenesItem:
    case kFindNextItem:
        // Answering true for a disabled item stops the base class from having its say on it.
        command.SetEnabled(false);
        return true;
    case kCardsAcrossItem: {
        OVSPText* text = mCardPane->GetScriptText();
        command.SetEnabled(true);
        // The mark compares with the number kept in the script, not with the grid: "3" is checked
        // when 3 is stored, and without script text no item is.
        command.SetChecked(text != nullptr && CardItemNumber(command.GetText()) ==
                                                  text->GetTextData().mSceneNavPrefs.mCardsAcross);
        return true;
    }
    case kFontSizeItem:
        command.SetEnabled(true);
        // The size is compared with the pane's own font, so this mark, unlike the one for cards
        // across, needs no script text.
        command.SetChecked(CardItemNumber(command.GetText()) ==
                           mCardPane->GetFont().GetBaseFont().GetSize());
        return true;
    default:
        return OMScenePaneViewController::UpdateCommand(command);
    }
}
