/*
 * Carries out the scene operations by passing them to the view controller and its grid, and
 * converts between int indexes, where a negative one means no scene, and the grid's unsigned ones.
 * SetPanes has to come first: the scene operations use the controller without a check, while the
 * focus methods also accept a null one. The edit field set by the controller is shared state:
 * while a field is open, RefreshItems and ScriptChanged only refill the cells; otherwise they may
 * rebuild them.
 */
#include "OMScenePane.h"

#include "OMGridView.h"
#include "OMGridViewCell.h"
#include "OMScenePaneViewController.h"
#include "OVScenePane.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "ScriptDocumentNotifications.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Maps the grid's kNotFound to -1, so that callers can test for a negative index.
int ScenePaneIndexOf(unsigned index)
{
    return index == OMGridView::kNotFound ? -1 : static_cast<int>(index);
}

// The grid cell holding the focus widget, or null.
OMGridViewCell* ScenePaneFocusedCell(QWidget* controller)
{
    // The window's focus widget is remembered even while the window is inactive, so the cell is
    // found then too.
    QWidget* focus = controller != nullptr ? controller->window()->focusWidget() : nullptr;
    // Climbs from the focus widget through its parents, so a text field inside a cell leads to
    // that cell. The climb ends at the controller.
    for (QWidget* each = focus; each != nullptr && each != controller; each = each->parentWidget())
        if (auto* cell = dynamic_cast<OMGridViewCell*>(each))
            return cell;
    return nullptr;
}

} // namespace

OMScenePane::OMScenePane() = default;

OMScenePane::~OMScenePane()
{
    delete mController;
}

// The controller belongs to this object from here on; the pane is only referred to and never
// deleted here. A controller set earlier is not deleted by this call.
void OMScenePane::SetPanes(OVScenePane* pane, OMScenePaneViewController* controller)
{
    mPane = pane;
    mController = controller;
}

void OMScenePane::DeleteController()
{
    delete mController;
    // Cleared so that the destructor does not delete the controller a second time and the focus
    // methods answer false.
    mController = nullptr;
}

QWidget* OMScenePane::GetViewController() const
{
    return mController;
}

bool OMScenePane::TakeFocus()
{
    if (mController == nullptr)
        return false;
    // Focus that is already inside the pane stays where it is; moving it to the grid would take it
    // from an open field.
    if (HasFocus())
        return true;
    mController->GetCollectionView()->setFocus(Qt::OtherFocusReason);
    return HasFocus();
}

bool OMScenePane::HasFocus() const
{
    if (mController == nullptr)
        return false;
    const QWidget* focus = mController->window()->focusWidget();
    return focus != nullptr && (focus == mController || mController->isAncestorOf(focus));
}

void OMScenePane::EndEditingHook()
{
    mPane->EndEditing();
}

void OMScenePane::RefreshScenes()
{
    RefreshItems();
}

// The same number as GetCardsAcross: the grid's actual columns, not the desired count.
int OMScenePane::GetColumnCount() const
{
    return static_cast<int>(mController->GetCardsAcross());
}

void OMScenePane::RefreshItems()
{
    OMGridViewCell* focused = ScenePaneFocusedCell(mController);
    // The index has to be read before the cells are rebuilt. Afterwards the old pointer is only
    // compared, never followed, since its cell may be gone.
    const int index = focused != nullptr ? focused->GetIndex() : -1;
    if (IsEditing())
        mController->RefreshCells();
    else
        mController->RebuildCells();
    if (index >= 0)
        if (OMGridViewCell* cell =
                mController->GetCollectionView()->CellAtIndex(static_cast<unsigned>(index));
            cell != nullptr && cell != focused)
            cell->setFocus(Qt::OtherFocusReason);
}

// The ends may come in either order, as the controller sorts them. A negative end means no scene,
// and the selection then stays as it is.
void OMScenePane::SelectSceneRange(int first, int last)
{
    if (first < 0 || last < 0)
        return;
    mController->SelectSceneRange(static_cast<unsigned>(first), static_cast<unsigned>(last));
}

void OMScenePane::DeselectAll()
{
    mPane->EndEditing();
    mController->UnselectAllScenes();
}

int OMScenePane::GetCurrentScene() const
{
    return ScenePaneIndexOf(mController->GetCurrentSelectedScene());
}

std::vector<int> OMScenePane::GetSelectedSceneIndexes() const
{
    std::vector<int> indexes;
    for (unsigned index : mController->GetSelectedSceneList())
        indexes.push_back(static_cast<int>(index));
    return indexes;
}

OVGenericRect<int> OMScenePane::GetVisibleRect() const
{
    const QRect visible = mController->GetCollectionView()->VisibleRect();
    return OVGenericRect<int>(visible.x(), visible.y(), visible.width(), visible.height());
}

// A cell that exists gives its real frame. Otherwise the frame is worked out from the cell size
// and column count: with 3 columns and cells of 200 by 120, index 7 is in column 1 of row 2, so
// its frame starts at (200, 240).
OVGenericRect<int> OMScenePane::GetItemRect(int index) const
{
    const OMGridView* grid = mController->GetCollectionView();
    if (index >= 0)
        if (const OMGridViewCell* cell = grid->CellAtIndex(static_cast<unsigned>(index))) {
            const QRect frame = cell->geometry();
            return OVGenericRect<int>(frame.x(), frame.y(), frame.width(), frame.height());
        }
    const QSize size = grid->GetCellSize();
    const int columns = static_cast<int>(grid->GetNumberOfColumns());
    // Guards the division below against a grid without columns; a negative index likewise gets a
    // frame at the origin.
    if (columns == 0 || index < 0)
        return OVGenericRect<int>(0, 0, size.width(), size.height());
    return OVGenericRect<int>(size.width() * (index % columns), size.height() * (index / columns),
                              size.width(), size.height());
}

// The scroll bar keeps the value within its range, so a y past either end stops at that end.
void OMScenePane::ScrollTo(int y)
{
    mController->GetScrollArea()->verticalScrollBar()->setValue(y);
}

void OMScenePane::ScrollBy(int dy)
{
    mController->GetCollectionView()->ScrollBy(dy);
}

void OMScenePane::SetCardsAcross(int across)
{
    // A negative count would turn into a huge one in the cast to unsigned.
    if (across <= 0)
        return;
    mController->SetCardsAcross(static_cast<unsigned>(across));
    // Another column count moves the scenes to other rows, so the current one is scrolled to
    // again. Without a current scene the index is -1 and ScrollToItem does nothing.
    ScrollToItem(GetCurrentScene());
}

int OMScenePane::GetCardsAcross() const
{
    return static_cast<int>(mController->GetCardsAcross());
}

int OMScenePane::GetRowCount() const
{
    return static_cast<int>(mController->GetRowCount());
}

void OMScenePane::AddToSelection(int index)
{
    if (index >= 0)
        mController->AddSceneToSelection(static_cast<unsigned>(index));
}

void OMScenePane::RemoveFromSelection(int index)
{
    if (index >= 0)
        mController->RemoveSceneFromSelection(static_cast<unsigned>(index));
}

void OMScenePane::SelectScene(int index)
{
    if (index >= 0)
        mController->SelectScene(static_cast<unsigned>(index));
}

void OMScenePane::ExtendSelection(int index)
{
    if (index >= 0)
        mController->ExtendSelectionWithIndex(static_cast<unsigned>(index));
}

void OMScenePane::ScrollToItem(int index)
{
    if (index >= 0)
        mController->GetCollectionView()->ScrollToCellAtIndex(static_cast<unsigned>(index));
}

void OMScenePane::ScrollItemToTop(int index)
{
    if (index >= 0)
        mController->GetCollectionView()->ScrollCellToTop(static_cast<unsigned>(index));
}

int OMScenePane::GetRowHeight() const
{
    return mController->GetCellSize().height();
}

// The scene list is rebuilt first, because the selection is then made by scenes of that list.
// Without a script only the rebuild is left out.
void OMScenePane::AttachToScript()
{
    if (OVScript* script = mPane->GetScript())
        script->RebuildScenes();
    mPane->SelectScenesOfTextSelection();
}

void OMScenePane::ScriptChanged(const std::string& name)
{
    // Taken before the cells are rebuilt, while the grid still has the old selection.
    const std::vector<int> selected = GetSelectedSceneIndexes();
    // Under an open field the cells are only refilled and the selection
    // left alone: restoring it would end the edit in the middle of its
    // own commit.
    if (IsEditing()) {
        mController->RefreshCells();
        return;
    }
    // Changed properties need only a refill, so the cells and the selection stay.
    if (name == kScenePropertiesChangedNotification) {
        mController->RefreshCells();
        return;
    }
    mController->RebuildCells();
    if (name == kScriptChangedNotification)
        mPane->RestoreSelection(selected);
}

void OMScenePane::ReloadData()
{
    mController->RefreshCells();
}
