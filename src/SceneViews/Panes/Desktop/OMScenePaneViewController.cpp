/*
 * Feeds a scene pane's grid from the script and turns the grid's selections, keys, drags and menus
 * into calls on the cross-platform pane. Commands go to that pane first, and what is not taken
 * here is left to the next link of the command chain. Editing state lives in the Mac pane's edit
 * field, which the cells change through SceneViewEditBegan and SceneViewEditEnded. A drag keeps
 * two indexes, the gap a drop would go into and the cell showing the bar; both are reset once the
 * drag ends, leaves or drops.
 */
#include "OMScenePaneViewController.h"

#include "OMCommandUtils.h"
#include "OMContextMenuImp.h"
#include "OMGridView.h"
#include "OMMemObjectConversion.h"
#include "OMSceneCellView.h"
#include "OMScenePane.h"
#include "OMStringConversion.h"
#include "OVCommandUIObject.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVSPText.h"
#include "OVSceneCopyScrap.h"
#include "OVScenePane.h"
#include "OVScript.h"

#include "OMKeyTranslator.h"
#include "OVKeyEvent.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Commands of the script text that a scene pane shows disabled.
constexpr int kScenePaneRefusedIds[] = {
    1005, 1103, 1201, 1203, 1204, 1205, 1206, 1301, 1302, 1304, 1306, 1308, 1313, 1410, 1411,
    1412, 1414, 1415, 1421, 1423, 1800, 2200, 2201, 2202, 2203, 2204, 2301, 2400, 2402, 2500,
    2501, 2502, 2503, 2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607,
};

} // namespace

// The scroll area is a child of this widget and the grid a child of the scroll area, so Qt deletes
// both. mScrollArea has to stay declared before mGridView, whose constructor takes it. The
// identifier is this object's address, which no other living controller shares.
OMScenePaneViewController::OMScenePaneViewController(OVScript* script, OVScenePane* pane,
                                                     OMScenePane* macPane)
    : mScript(script), mPane(pane), mMacPane(macPane), mScrollArea(new QScrollArea(this)),
      mGridView(new OMGridView(mScrollArea)),
      mCellIdentifier(QString::asprintf("%p", static_cast<void*>(this))),
      mDropCellIndex(OMGridView::kNotFound), mDropIndicatorCellIndex(OMGridView::kNotFound)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScrollArea);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Focus given to the controller goes on to the grid, which handles the keys.
    setFocusProxy(mGridView);
    mGridView->SetDataSource(this);
    mGridView->SetDelegate(this);
    mGridView->SetAllowsMultipleSelection(true);
    // The handler captures this, so the destructor has to remove it. The call is virtual, so a
    // subclass's own sizing runs on each resize.
    mGridView->SetFrameResizedHandler([this] { AdjustCellsForView(); });
}

// The grid outlives this destructor's body, since QWidget's destructor deletes the children later.
// It must therefore let go of the data source, delegate and handler here, or it could call into a
// half-destroyed controller.
OMScenePaneViewController::~OMScenePaneViewController()
{
    mGridView->SetDataSource(nullptr);
    mGridView->SetDelegate(nullptr);
    mGridView->SetFrameResizedHandler(nullptr);
}

unsigned OMScenePaneViewController::GetCardsAcross() const
{
    return mGridView->GetNumberOfColumns();
}

void OMScenePaneViewController::SetCardsAcross(unsigned across)
{
    mGridView->SetDesiredNumberOfColumns(across);
    mGridView->ReloadData();
}

unsigned OMScenePaneViewController::GetRowCount() const
{
    return mGridView->GetNumberOfRows();
}

QSize OMScenePaneViewController::GetCellSize() const
{
    return mGridView->GetCellSize();
}

unsigned OMScenePaneViewController::GetCurrentSelectedScene() const
{
    return mGridView->CurrentIndex();
}

std::vector<unsigned> OMScenePaneViewController::GetSelectedSceneList() const
{
    return mGridView->GetSelectionList();
}

void OMScenePaneViewController::SelectScene(unsigned index)
{
    mGridView->SelectCellAtIndex(index, true);
}

void OMScenePaneViewController::AddSceneToSelection(unsigned index)
{
    mGridView->SelectCellAtIndex(index, false);
}

void OMScenePaneViewController::RemoveSceneFromSelection(unsigned index)
{
    mGridView->DeselectCellAtIndex(index);
}

void OMScenePaneViewController::ExtendSelectionWithIndex(unsigned index)
{
    mGridView->ExtendSelectionWithCellAtIndex(index);
}

// Takes the ends in either order and passes a start and a count: 7 and 3 become start 3 and count
// 5, both ends included.
void OMScenePaneViewController::SelectSceneRange(unsigned first, unsigned last)
{
    const unsigned low = std::min(first, last);
    const unsigned high = std::max(first, last);
    mGridView->SelectCellsInRange(low, high - low + 1, true);
}

void OMScenePaneViewController::UnselectAllScenes()
{
    mGridView->DeselectAllCells();
}

void OMScenePaneViewController::RebuildCells()
{
    mGridView->ReloadData();
}

void OMScenePaneViewController::RefreshCells()
{
    mGridView->RefreshData();
}

// Shares the view's width among the desired columns and keeps the height. The division rounds
// down: a width of 1000 with 3 columns gives cells of 333 and leaves one pixel over.
void OMScenePaneViewController::AdjustCellsForView()
{
    const unsigned columns = mGridView->GetDesiredNumberOfColumns();
    // Without a fixed column count there is no width to work out, and zero would divide by zero.
    if (columns == 0 || columns == OMGridView::kAutomatic)
        return;
    const int width = mGridView->GetFrameWidth() / static_cast<int>(columns);
    // An unchanged width is not set again, which spares the grid needless work on resizes that
    // only change the height.
    if (width != mGridView->GetCellSize().width())
        mGridView->SetCellSize(QSize(width, mGridView->GetCellSize().height()));
}

void OMScenePaneViewController::SceneViewEditBegan(int index, int field)
{
    if (index < 0)
        return;
    // Set before the selection changes, so that whatever the change sets off already finds the
    // pane editing and refills the cells instead of rebuilding them under the open field.
    mMacPane->SetEditField(field);
    mGridView->SelectCellAtIndex(static_cast<unsigned>(index), true);
    mGridView->ScrollToCellAtIndex(static_cast<unsigned>(index));
}

// When the focus moves from field 0 to field 1, the beginning of 1 may be reported before the end
// of 0. The edit field is then 1, so the end of 0 is ignored.
void OMScenePaneViewController::SceneViewEditEnded(int field)
{
    // A late end of a field that is no longer the edited one changes
    // nothing.
    if (mMacPane->GetEditField() == field)
        mMacPane->SetEditField(OVScenePane::kNoField);
}

void OMScenePaneViewController::EndEditing()
{
    // Without an open field the focus is left alone, so callers may call this at any time.
    if (mMacPane->GetEditField() == OVScenePane::kNoField)
        return;
    // The focus moves first, so the field commits while it still counts as the edited one. The
    // line after it makes sure that no field stays marked, even if the cell reports no end.
    mGridView->setFocus(Qt::OtherFocusReason);
    mMacPane->SetEditField(OVScenePane::kNoField);
}

unsigned OMScenePaneViewController::NumberOfCells(OMGridView& /*view*/)
{
    return mScript != nullptr ? static_cast<unsigned>(mScript->GetSceneCount()) : 0;
}

void OMScenePaneViewController::SelectionChanged(OMGridView& /*view*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidSelectCell(OMGridView& /*view*/, unsigned /*index*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidDeselectCell(OMGridView& /*view*/, unsigned /*index*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidDoubleClickCell(OMGridView& /*view*/, unsigned /*index*/,
                                                   Qt::KeyboardModifiers modifiers)
{
    // Double clicks with a modifier key held are left out; only a plain one reaches the pane.
    if ((modifiers &
         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0)
        mPane->HandleDoubleClick();
}

void OMScenePaneViewController::DesiredNumberOfColumnsChanged(OMGridView& /*view*/)
{
    AdjustCellsForView();
}

namespace {

// The edit actions a scene pane runs as scene commands, by their ids.
int ScenePaneActionCommandId(const std::string& action)
{
    static const std::pair<const char*, int> kActions[] = {
        {"cut:", 12},    {"copy:", 13},      {"paste:", 14},
        {"delete:", 15}, {"selectAll:", 16}, {"insertNonSpeakingCharacter:", 1211},
    };
    for (const auto& [name, id] : kActions)
        if (action == name)
            return id;
    // Zero stands for an action not in the table, so no entry may use it as its id.
    // RespondsToAction and PerformAction both rely on this.
    return 0;
}

} // namespace

// The released menu belongs to the parent, or to the caller if the parent is null. The window
// flags are passed along because setParent without them would turn the popup into an embedded
// child widget.
QMenu* OMScenePaneViewController::BuildContextMenu(QWidget* parent)
{
    QMenu* menu = OMContextMenuImp::BuildMenu(mPane->GetContextMenuItems()).release();
    menu->setParent(parent, menu->windowFlags());
    return menu;
}

void OMScenePaneViewController::HandleContextMenu(const QPoint& windowPoint)
{
    // The grid looks up cells in its own coordinates, while the pane is given the window point
    // unchanged.
    const QPoint inView = mGridView->mapFrom(mGridView->window(), windowPoint);
    const unsigned index = mGridView->IndexOfCellAtPoint(QPointF(inView));
    SetCellFieldsEditable(index, false);
    const OVContextMenuItem chosen =
        mPane->HandleContextMenu(OVGenericPoint<int>(windowPoint.x(), windowPoint.y()));
    // Uses the index found before the menu opened, so the same index is closed and opened again.
    // This happens before the chosen command runs, so the command finds the fields editable.
    SetCellFieldsEditable(index, true);
    // An id of zero means there is nothing left to run.
    if (chosen.GetCommandId() != 0)
        PerformCommandWithID(chosen.GetCommandId());
}

bool OMScenePaneViewController::RespondsToAction(const std::string& action) const
{
    return action == kPrintAction || ScenePaneActionCommandId(action) != 0;
}

bool OMScenePaneViewController::PerformAction(const std::string& action, QAction* /*item*/)
{
    // File > Print prints the scenes, never the script behind them.
    if (action == kPrintAction) {
        if (mMacPane != nullptr && mMacPane->CanPrint())
            mMacPane->Print();
        // Answers true even if the pane cannot print, so the action ends here and does not travel
        // on to the script.
        return true;
    }
    const int commandId = ScenePaneActionCommandId(action);
    // False lets the next link of the chain try the action.
    if (commandId == 0 || mPane == nullptr)
        return false;
    mPane->ExecuteCommand(commandId);
    return true;
}

int OMScenePaneViewController::KeyEventForCell(OMGridView& /*view*/, QKeyEvent& event,
                                               unsigned /*index*/)
{
    // The grid moves the selection itself; Delete, Forward Delete and Enter
    // without modifiers are the pane's keys.
    const bool paneKey = event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete ||
                         event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // The keypad modifier is left out of this mask on purpose of the test below: Enter on the
    // keypad carries it and still counts as unmodified.
    const Qt::KeyboardModifiers modifiers =
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (event.type() != QEvent::KeyPress || !paneKey || (event.modifiers() & modifiers) != 0)
        return kKeyNotHandled;
    if (mPane != nullptr && mPane->HandleKey(OMKeyTranslator::MakeKeyEvent(event)))
        return kKeyHandled;
    return kKeyNotHandled;
}

bool OMScenePaneViewController::IsRefusedInScenePane(int commandId)
{
    return std::find(std::begin(kScenePaneRefusedIds), std::end(kScenePaneRefusedIds), commandId) !=
           std::end(kScenePaneRefusedIds);
}

// The pane is asked first, so an id it updates itself is never disabled by the list of refused
// ids.
bool OMScenePaneViewController::UpdateCommand(OVCommandUIObject& command)
{
    if (mPane->UpdateCommand(command))
        return true;
    if (command.GetTag() == kPrintItem) {
        command.SetEnabled(mMacPane != nullptr && mMacPane->CanPrint());
        return true;
    }
    if (!IsRefusedInScenePane(command.GetTag()))
        return false;
    command.SetEnabled(false);
    return true;
}

QString OMScenePaneViewController::SceneCardType()
{
    return QStringLiteral("org.orvane.orvane.scrap.index");
}

// An empty list also stops DataForDrag, so the checks for a missing pane, script or text and for a
// secure script are made in this one place.
QStringList OMScenePaneViewController::PasteboardTypes(OMGridView& /*view*/)
{
    if (mPane == nullptr || mScript == nullptr || mScript->GetText() == nullptr)
        return {};
    if (mScript->GetText()->IsSecure())
        return {};
    return {SceneCardType(), QStringLiteral("text/plain")};
}

QMimeData* OMScenePaneViewController::DataForDrag(OMGridView& view)
{
    // Ends the edit before the scenes are read, so that text still in an open field can be
    // committed and go along with the drag.
    EndEditing();
    if (PasteboardTypes(view).isEmpty())
        return nullptr;
    const std::vector<OVScene> scenes = mPane->GetSelectedScenes();
    // Null means there is nothing to drag. Both early returns come before the QMimeData is
    // allocated; the caller gets the finished object.
    if (scenes.empty())
        return nullptr;
    OVSceneCopyScrap scrap(mScript, scenes);
    OVMemObject memory(0, 256);
    OVOStream stream(memory);
    stream.WriteObject(scrap);
    std::string text;
    for (const OVScene& scene : scenes)
        text += scene.GetText() + "\n";
    auto* data = new QMimeData;
    data->setData(SceneCardType(), ByteArrayFromMemObject(memory));
    data->setData(QStringLiteral("text/plain"), StdStringToQString(text).toUtf8());
    return data;
}

bool OMScenePaneViewController::ReceiveDrop(OMGridView& /*view*/, const QMimeData& data,
                                            bool fromThisProcess)
{
    bool dropped = false;
    if (mPane != nullptr && data.hasFormat(SceneCardType())) {
        OVSceneCopyScrap scrap;
        bool read = true;
        // The whole scrap is read before the pane is touched, so bytes that fail halfway leave the
        // script as it was.
        try {
            const std::unique_ptr<OVMemObject> memory =
                MemObjectFromByteArray(data.data(SceneCardType()));
            OVIStream stream(*memory);
            stream.ReadObject(scrap);
        } catch (const OVException&) {
            // Damaged scene cards: the drop is refused, nothing changes.
            read = false;
        }
        if (read) {
            // DropScenes takes no index, so the place is handed to the pane beforehand; -1 stands
            // for no known place.
            mPane->SetDropIndex(
                mDropCellIndex == OMGridView::kNotFound ? -1 : static_cast<int>(mDropCellIndex));
            dropped = mPane->DropScenes(scrap, fromThisProcess);
        }
    }
    // Has to follow DropScenes, because it sets the pane's drop index back to -1. It also runs for
    // a refused drop, so no bar is left behind.
    DraggingEnded(*mGridView);
    return dropped;
}

// A drop goes before or after the cell under the point, depending on which half is hit: left or
// right with two or more columns, upper or lower with one. In a single column, a cell at y 200
// with height 100 gives its own index at 249 and the next one at 250.
unsigned OMScenePaneViewController::DropCellIndexAtPoint(const QPointF& point) const
{
    const unsigned index = mGridView->IndexOfCellAtPoint(point);
    const QRect rect = mGridView->RectForCellAtIndex(index);
    const bool after = mGridView->GetNumberOfColumns() >= 2
                           ? point.x() >= rect.x() + rect.width() * 0.5
                           : point.y() >= rect.y() + rect.height() * 0.5;
    const unsigned drop = after ? index + 1 : index;
    // The count itself is a valid result and means after the last cell.
    return std::min(drop, mGridView->GetNumberOfCells());
}

void OMScenePaneViewController::UpdateDropCellForDragAt(const QPointF& point)
{
    const unsigned columns = mGridView->GetNumberOfColumns();
    const unsigned underMouse = mGridView->IndexOfCellAtPoint(point);
    const unsigned drop = DropCellIndexAtPoint(point);
    // Moves within the same gap change nothing, so the bar is not redrawn on every mouse move.
    if (drop == mDropCellIndex)
        return;
    mDropCellIndex = drop;
    if (mPane != nullptr)
        mPane->SetDropIndex(static_cast<int>(drop));
    // The old bar goes before the new cell is chosen, since only one indicator index is kept.
    ClearDropCellIndicator();
    const unsigned count = mGridView->GetNumberOfCells();
    // An empty grid has no cell to carry a bar, but the pane already has its drop index.
    if (count == 0)
        return;
    constexpr int kTop = 1;
    constexpr int kBottom = 2;
    constexpr int kLeft = 3;
    constexpr int kRight = 4;
    unsigned cellIndex = drop;
    int side = columns >= 2 ? kLeft : kTop;
    if (drop < count) {
        // The right half of a row's last cell shows the bar after it, not
        // before the first cell of the next row.
        if (columns >= 2 && drop != underMouse && drop % columns == 0 && underMouse < count) {
            // With 3 columns, the right half of cell 2 gives drop 3, which starts the next row.
            // The bar then goes on the right of cell 2, next to the mouse, while the drop index
            // stays 3.
            cellIndex = underMouse;
            side = kRight;
        }
    } else {
        // No cell exists at the count, so the last cell shows the bar on its far side.
        cellIndex = count - 1;
        side = columns >= 2 ? kRight : kBottom;
    }
    if (auto* cell = dynamic_cast<OMSceneCellView*>(mGridView->CellAtIndex(cellIndex)))
        cell->SetDropIndicatorSide(side);
    mDropIndicatorCellIndex = cellIndex;
}

void OMScenePaneViewController::ClearDropCellIndicator()
{
    if (mDropIndicatorCellIndex == OMGridView::kNotFound)
        return;
    // The cell may no longer exist; the cast then gives null and only the index is reset.
    if (auto* cell =
            dynamic_cast<OMSceneCellView*>(mGridView->CellAtIndex(mDropIndicatorCellIndex)))
        cell->SetDropIndicatorSide(0);
    mDropIndicatorCellIndex = OMGridView::kNotFound;
}

void OMScenePaneViewController::DraggingUpdatedAt(OMGridView& /*view*/, const QPointF& point)
{
    UpdateDropCellForDragAt(point);
}

void OMScenePaneViewController::DraggingEnded(OMGridView& /*view*/)
{
    ClearDropCellIndicator();
    // Forgetting the gap matters for the next drag: if it began over the same one,
    // UpdateDropCellForDragAt would return early and show no bar.
    mDropCellIndex = OMGridView::kNotFound;
    if (mPane != nullptr)
        mPane->SetDropIndex(-1);
}

void OMScenePaneViewController::DraggingExited(OMGridView& view)
{
    DraggingEnded(view);
}
