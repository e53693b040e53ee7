/*
 * Supplies the grid with outline rows and keeps their size, contents and focus in step with the
 * pane. The grid asks for cells by index; each one, new or reused, is filled from the script, the
 * selection and the pane's field flags. Height follows the font and flags through RebuildRows,
 * while width follows the view through AdjustCellsForView, and each leaves the other dimension
 * alone. Tab moves take their target from OVOutlinePane's field order and end in FocusField.
 * Show/hide actions and menu updates are handed to the pane's commands.
 */
#include "OMOutlinePaneViewController.h"

#include "OMGridView.h"
#include "OMOutlineCellView.h"
#include "OMOutlinePane.h"
#include "OMOutlineTextField.h"
#include "OMStringConversion.h"
#include "OVCommandUIObject.h"
#include "OVOutlinePaneCommandFactory.h"
#include "OVScript.h"

#include <QAction>
#include <QMenu>

OMOutlinePaneViewController::OMOutlinePaneViewController(OVScript* script, OMOutlinePane* pane)
    : OMScenePaneViewController(script, pane, pane), mOutlinePane(pane)
{}

OMOutlinePaneViewController::~OMOutlinePaneViewController() = default;

OMGridViewCell* OMOutlinePaneViewController::CellForIndex(OMGridView& view, unsigned index)
{
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another type; either way a new row is made.
    auto* cell = dynamic_cast<OMOutlineCellView*>(view.DequeueReusableCell(GetCellIdentifier()));
    if (cell == nullptr)
        cell = new OMOutlineCellView(GetCellIdentifier(), this, mOutlinePane->GetFont());
    SetCellValues(*cell, index);
    return cell;
}

void OMOutlinePaneViewController::RefreshCell(OMGridView& /*view*/, OMGridViewCell& cell)
{
    // A negative index means the cell stands for no scene; cast to unsigned it would ask for a
    // scene far out of range.
    if (auto* row = dynamic_cast<OMOutlineCellView*>(&cell); row && row->GetIndex() >= 0)
        SetCellValues(*row, static_cast<unsigned>(row->GetIndex()));
}

// Sets every value a row shows, since a reused cell still carries the selection, drop mark and
// fields of its former scene.
void OMOutlinePaneViewController::SetCellValues(OMOutlineCellView& cell, unsigned index)
{
    cell.SetDisplayMode(mOutlinePane->GetViewMode());
    cell.SetSelected(GetCollectionView()->IsCellSelectedAtIndex(index));
    cell.SetDropIndicatorSide(0);
    // The order here is action, title, summary, while OVOutlineRow takes title, summary, action.
    // All are bool, so the compiler will not notice a swap.
    cell.SetFieldsVisible(mOutlinePane->IsActionVisible(), mOutlinePane->IsTitleVisible(),
                          mOutlinePane->IsSummaryVisible());
    cell.SetScene(GetScript() != nullptr ? GetScript()->GetScene(static_cast<int>(index))
                                         : OVScene());
    // Every row takes the height the fields make; with the same flags it is
    // the same for all.
    OMGridView* view = GetCollectionView();
    view->InitCellSize(QSize(view->GetCellSize().width(), cell.GetContentHeight()));
}

int OMOutlinePaneViewController::GetRowHeight() const
{
    // A throw-away row of the pane's font and flags.
    OMOutlineCellView row(GetCellIdentifier(), nullptr, mOutlinePane->GetFont());
    row.SetFieldsVisible(mOutlinePane->IsActionVisible(), mOutlinePane->IsTitleVisible(),
                         mOutlinePane->IsSummaryVisible());
    return row.GetContentHeight();
}

void OMOutlinePaneViewController::RebuildRows()
{
    OMGridView* view = GetCollectionView();
    view->SetCellSize(QSize(view->GetCellSize().width(), GetRowHeight()));
    RebuildCells();
}

void OMOutlinePaneViewController::AdjustCellsForView()
{
    OMGridView* view = GetCollectionView();
    const int width = view->GetFrameWidth();
    // A width of zero, as before the view is laid out, would collapse the rows and is ignored. A
    // view narrowed from 600 to 480 gives rows 480 wide at the same height.
    if (width > 0 && width != view->GetCellSize().width())
        view->SetCellSize(QSize(width, view->GetCellSize().height()));
}

// Gives null when the grid has no outline row at the index, so callers must test the result before
// using it.
OMOutlineCellView* OMOutlinePaneViewController::RowAt(unsigned index) const
{
    return dynamic_cast<OMOutlineCellView*>(GetCollectionView()->CellAtIndex(index));
}

void OMOutlinePaneViewController::FocusField(unsigned index, int field)
{
    OMGridView* view = GetCollectionView();
    // The scroll comes first so that the target row has a cell by the time RowAt looks for it.
    view->ScrollToCellAtIndex(index);
    view->SelectCellAtIndex(index, true);
    OMOutlineCellView* row = RowAt(index);
    if (row == nullptr)
        return;
    if (field == OVScenePane::kTitleField)
        row->GetTitleField()->setFocus(Qt::TabFocusReason);
    else
        row->GetHeadingField()->setFocus(Qt::TabFocusReason);
}

void OMOutlinePaneViewController::SceneViewEditNextField()
{
    const unsigned current = GetCollectionView()->CurrentIndex();
    if (current == OMGridView::kNotFound)
        return;
    const OVOutlinePane::FieldMove move = OVOutlinePane::NextField(
        mOutlinePane->IsTitleVisible(), mOutlinePane->GetEditField(), static_cast<int>(current));
    // With 5 rows and titles shown, the title of row 4 leads to index 5, which is refused, so the
    // focus stays where it is.
    if (move.mIndex < 0 ||
        static_cast<unsigned>(move.mIndex) >= GetCollectionView()->GetNumberOfCells())
        return;
    FocusField(static_cast<unsigned>(move.mIndex), move.mField);
}

void OMOutlinePaneViewController::SceneViewEditPreviousField()
{
    const unsigned current = GetCollectionView()->CurrentIndex();
    if (current == OMGridView::kNotFound)
        return;
    const OVOutlinePane::FieldMove move = OVOutlinePane::PreviousField(
        mOutlinePane->IsTitleVisible(), mOutlinePane->GetEditField(), static_cast<int>(current));
    // Only the lower end needs a test, because PreviousField returns the same index or one less.
    if (move.mIndex < 0)
        return;
    FocusField(static_cast<unsigned>(move.mIndex), move.mField);
}

void OMOutlinePaneViewController::SetCellFieldsEditable(unsigned index, bool editable)
{
    if (OMOutlineCellView* row = index != OMGridView::kNotFound ? RowAt(index) : nullptr)
        row->SetFieldsEditable(editable);
}

bool OMOutlinePaneViewController::RespondsToAction(const std::string& action) const
{
    return action == kToggleTitleAction || action == kToggleSummaryAction ||
           action == kToggleActionAction || OMScenePaneViewController::RespondsToAction(action);
}

bool OMOutlinePaneViewController::PerformAction(const std::string& action, QAction* item)
{
    // The base class has the first say: an action it knows never reaches the toggles below, so
    // their names must not clash with its own.
    if (OMScenePaneViewController::RespondsToAction(action))
        return OMScenePaneViewController::PerformAction(action, item);
    if (action == kToggleTitleAction)
        return mOutlinePane->ExecuteCommand(OVOutlinePaneCommandFactory::kToggleTitleCommand);
    if (action == kToggleSummaryAction)
        return mOutlinePane->ExecuteCommand(OVOutlinePaneCommandFactory::kToggleSummaryCommand);
    if (action == kToggleActionAction)
        return mOutlinePane->ExecuteCommand(OVOutlinePaneCommandFactory::kToggleActionCommand);
    return false;
}

bool OMOutlinePaneViewController::UpdateCommand(OVCommandUIObject& command)
{
    switch (command.GetTag()) {
    case kFindNextItem:
    case kCardsAcrossItem:
    case kFontItem:
        // Before the pane's factory, whose font command would enable it.
        command.SetEnabled(false);
        return true;
    default:
        // The pane's factory first: in a secure script it disables
        // everything.
        if (GetPane()->UpdateCommand(command))
            return true;
        return OMScenePaneViewController::UpdateCommand(command);
    }
}
