/*
 * Shows a data source's items as equal cells in a scroll area, holding widgets for the cells in
 * sight and the current one, and queueing the others for reuse. A layout works out columns and
 * rows, sizes the view, moves the cells it has, queues those out of sight and asks the data source
 * for the missing ones; scrolling repeats the last two steps. Mouse and keys change the selection,
 * which is kept twice: mSelection is the set, mSelectionList the order, with the anchor first and
 * the current cell last. Drags carry the selected cells, and drops go to the data source.
 */
#include "OMGridView.h"

#include "OMGridViewCell.h"
#include "OMGridViewDataSource.h"
#include "OMGridViewDelegate.h"

#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDropEvent>
#include <QHoverEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Shift, Control and (on the Mac keyboard) Command, which the Control key
// plays here; Alt does not count.
bool GridNoModifiers(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::MetaModifier)) == 0;
}

bool GridCommandDown(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ControlModifier) != 0;
}

bool GridMetaDown(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::MetaModifier) != 0;
}

// The data of the drag a grid of this program started last, while it lives.
QPointer<QMimeData>& GridDragDataOfThisProcess()
{
    // The pointer clears itself when the data is destroyed, so a later drag cannot be taken for
    // this one because its data happens to sit at the same address.
    static QPointer<QMimeData> data;
    return data;
}

} // namespace

OMGridView::OMGridView(QScrollArea* scrollArea) : QWidget(nullptr), mScrollArea(scrollArea)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    // Hover moves reach the view also while the pointer is over a cell.
    setAttribute(Qt::WA_Hover);
    mAutoScrollTimer = new QTimer(this);
    mAutoScrollTimer->setInterval(50);
    connect(mAutoScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
    if (mScrollArea != nullptr) {
        // The grid works out its own size in UpdateLayout; a resizable widget would be stretched
        // to the viewport by the scroll area instead.
        mScrollArea->setWidgetResizable(false);
        mScrollArea->setWidget(this);
        mViewport = mScrollArea->viewport();
        // The viewport's width decides the number of automatic columns, so its resize events have
        // to be watched.
        mViewport->installEventFilter(this);
        connect(mScrollArea->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { ScrolledTo(); });
        connect(mScrollArea->horizontalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { ScrolledTo(); });
        mFrameWidth = mScrollArea->viewport()->width();
    }
    UpdateLayout();
    ReloadData();
}

// Cells on show are children of the view and go with it. Queued cells have no parent, so they must
// be deleted here or they would leak.
OMGridView::~OMGridView()
{
    // The scroll area may be going already; its viewport drops the filter
    // by itself.
    for (auto& [identifier, queue] : mReusableCellQueues)
        for (OMGridViewCell* cell : queue)
            delete cell;
}

bool OMGridView::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the scroll area may be on its way out.
    if (watched == mViewport && event->type() == QEvent::Resize) {
        SetFrameWidth(mViewport->width());
        if (mFrameResized)
            mFrameResized();
        ScrolledTo();
    }
    return QWidget::eventFilter(watched, event);
}

void OMGridView::SetCellSize(const QSize& size)
{
    mCellSize = size;
    UpdateLayout();
}

void OMGridView::SetDesiredNumberOfColumns(unsigned columns)
{
    mDesiredNumberOfColumns = columns;
    if (mDelegate != nullptr)
        mDelegate->DesiredNumberOfColumnsChanged(*this);
    UpdateLayout();
}

void OMGridView::SetDesiredNumberOfRows(unsigned rows)
{
    mDesiredNumberOfRows = rows;
    UpdateLayout();
}

void OMGridView::SetFrameWidth(int width)
{
    mFrameWidth = width;
    UpdateLayout();
}

void OMGridView::SetViewSize(int width, int height)
{
    mSettingSize = true;
    resize(std::max(width, 0), std::max(height, 0));
    mSettingSize = false;
}

// With automatic columns, a frame 700 wide and cells 200 wide give floor(3.5) = 3 columns, and 10
// cells then need ceil(3.33) = 4 rows. A frame narrower than one cell gives 0 columns, and no cell
// is shown. With fixed columns the frame no longer matters: 5 columns of 200 make the view 1000
// wide, and the scroll area scrolls sideways if it is narrower. Between BeginChanges and
// CommitChanges nothing is laid out.
void OMGridView::UpdateLayout()
{
    if (mUpdatingData)
        return;
    int width = mFrameWidth;
    if (mDesiredNumberOfColumns == kAutomatic) {
        mNumberOfColumns =
            mCellSize.width() > 0 && width > 0
                ? static_cast<unsigned>(std::floor(static_cast<double>(width) / mCellSize.width()))
                : 0;
    } else {
        mNumberOfColumns = mDesiredNumberOfColumns;
        width = static_cast<int>(mNumberOfColumns) * mCellSize.width();
    }
    if (mDesiredNumberOfRows == kAutomatic && mNumberOfColumns > 0)
        mNumberOfRows = static_cast<unsigned>(
            std::ceil(static_cast<float>(mNumberOfCells) / static_cast<float>(mNumberOfColumns)));
    else
        mNumberOfRows = mDesiredNumberOfRows == kAutomatic ? 0 : mDesiredNumberOfRows;
    // The size comes first, since the steps below find the cells in sight from the view's
    // rectangle and the new column count.
    SetViewSize(width, static_cast<int>(mNumberOfRows) * mCellSize.height());
    ReorderCells();
    RemoveInvisibleCells();
    AddMissingCells();
}

// Cells fill the rows from left to right. With 3 columns and cells of 200 by 100, index 7 is
// column 1, row 2, and its rectangle starts at (200, 200). An index without a cell gives an empty
// rectangle.
QRect OMGridView::RectForCellAtIndex(unsigned index) const
{
    if (index >= mNumberOfCells || index == kNotFound || mNumberOfColumns == 0)
        return QRect();
    const unsigned column = index % mNumberOfColumns;
    const unsigned row = index / mNumberOfColumns;
    return QRect(static_cast<int>(column) * mCellSize.width(),
                 static_cast<int>(row) * mCellSize.height(), mCellSize.width(), mCellSize.height());
}

// The position counts in cells, not pixels: x is the column and y the row, so index 7 with 3
// columns is (1, 2). An index without a cell gives (0, 0), the same answer as for cell 0.
QPointF OMGridView::PositionOfCellAtIndex(unsigned index) const
{
    if (index >= mNumberOfCells || index == kNotFound || mNumberOfColumns == 0)
        return QPointF();
    return QPointF(index % mNumberOfColumns, index / mNumberOfColumns);
}

// The result is not held against the number of cells. With 3 columns, 10 cells of 200 by 100 and
// the point (450, 350), it is 3 * 3 + 2 = 11, a place in the last row that has no cell. Callers
// must compare the index with mNumberOfCells before relying on it; the selecting methods do so
// themselves.
unsigned OMGridView::IndexOfCellAtPoint(const QPointF& point) const
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= width() || point.y() >= height() ||
        mCellSize.width() <= 0 || mCellSize.height() <= 0)
        return kNotFound;
    const double index = mNumberOfColumns * std::floor(point.y() / mCellSize.height()) +
                         std::floor(point.x() / mCellSize.width());
    return static_cast<unsigned>(index);
}

// The way back from PositionOfCellAtIndex: with 3 columns (1, 2) gives 3 * 2 + 1 = 7. Unlike the
// search by point, a place without a cell gives kNotFound.
unsigned OMGridView::IndexOfCellAtPosition(const QPointF& position) const
{
    if (position.x() < 0 || position.y() < 0 || position.x() >= mNumberOfColumns ||
        position.y() >= mNumberOfRows)
        return kNotFound;
    const unsigned index = mNumberOfColumns * static_cast<unsigned>(std::floor(position.y())) +
                           static_cast<unsigned>(std::floor(position.x()));
    return index < mNumberOfCells ? index : kNotFound;
}

// Looks only at cells that have a widget now, so a part of the rectangle that is scrolled out of
// sight adds next to nothing.
std::vector<unsigned> OMGridView::IndexesOfCellsInRect(const QRect& rect) const
{
    std::vector<unsigned> indexes;
    for (const auto& [index, cell] : mVisibleCells)
        if (cell->geometry().intersects(rect))
            indexes.push_back(index);
    return indexes;
}

QRect OMGridView::VisibleRect() const
{
    if (mScrollArea == nullptr)
        return rect();
    const QWidget* viewport = mScrollArea->viewport();
    // The scroll area scrolls by moving the view to a negative position: scrolled down by 120,
    // pos().y() is -120 and the visible part starts at 120. The intersection cuts off what the
    // viewport shows beyond the view.
    const QRect visible(-pos(), viewport->size());
    return visible.intersected(rect());
}

// The first and last index of the rows at least partly in sight. With 3 columns, 10 cells 100 high
// and a visible part from 150 to 350, the rows run from floor(1.5) = 1 up to but not including
// ceil(3.5) = 4, so the range is 3 to 11, cut to 9.
std::pair<unsigned, unsigned> OMGridView::VisibleRange() const
{
    // First above last means no cell. It suits both users of the range: the adding loop never
    // starts, and each index is either below 1 or above 0, so the removing loop finds all of them
    // out of sight.
    const std::pair<unsigned, unsigned> none{1, 0};
    if (mNumberOfColumns == 0 || mCellSize.height() <= 0 || mNumberOfCells == 0)
        return none;
    const QRect visible = VisibleRect();
    if (visible.isEmpty())
        return none;
    const double cellHeight = mCellSize.height();
    const auto firstRow = static_cast<unsigned>(std::floor(visible.y() / cellHeight));
    const auto endRow =
        static_cast<unsigned>(std::ceil((visible.y() + visible.height()) / cellHeight));
    const unsigned first = mNumberOfColumns * firstRow;
    unsigned last = endRow == 0 ? 0 : mNumberOfColumns * endRow - 1;
    last = std::min(last, mNumberOfCells - 1);
    if (first > last)
        return none;
    return {first, last};
}

void OMGridView::ScrollToCellAtIndex(unsigned index)
{
    if (index >= mNumberOfCells || mScrollArea == nullptr)
        return;
    const QRect cell = RectForCellAtIndex(index);
    // The centre with half a cell as margin asks for the whole cell to be seen. A cell already
    // fully in sight does not scroll the view.
    mScrollArea->ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2,
                               cell.height() / 2);
}

void OMGridView::ScrollCellToTop(unsigned index)
{
    if (index >= mNumberOfCells || mScrollArea == nullptr)
        return;
    const QRect cell = RectForCellAtIndex(index);
    // The scroll bar limits the value to its range, so a cell in the last rows comes only as near
    // the top as the end of the grid lets it.
    mScrollArea->verticalScrollBar()->setValue(cell.y());
    mScrollArea->horizontalScrollBar()->setValue(cell.x());
}

void OMGridView::ScrollBy(int dy)
{
    if (mScrollArea == nullptr)
        return;
    QScrollBar* bar = mScrollArea->verticalScrollBar();
    bar->setValue(bar->value() + dy);
}

void OMGridView::ScrolledTo()
{
    // Removing goes first, so that the cells leaving are already in the queue when the data source
    // is asked for new ones.
    RemoveInvisibleCells();
    AddMissingCells();
    update();
}

OMGridViewCell* OMGridView::CellAtIndex(unsigned index) const
{
    const auto found = mVisibleCells.find(index);
    return found != mVisibleCells.end() ? found->second : nullptr;
}

// The cell leaves its queue and nothing here owns it until the data source returns it from
// CellForIndex. A null answer means that no cell of this kind is waiting and the caller has to
// make one.
OMGridViewCell* OMGridView::DequeueReusableCell(const QString& identifier)
{
    const auto found = mReusableCellQueues.find(identifier);
    if (found == mReusableCellQueues.end() || found->second.empty())
        return nullptr;
    OMGridViewCell* cell = found->second.back();
    found->second.pop_back();
    cell->PrepareForReuse();
    return cell;
}

void OMGridView::QueueCell(OMGridViewCell* cell)
{
    if (cell == nullptr)
        return;
    // The entry is found by the cell's index, so it must go before the index is set to -1.
    mVisibleCells.erase(static_cast<unsigned>(cell->GetIndex()));
    cell->hide();
    // Without a parent the cell belongs to the queue alone, and the destructor or DropAllCells
    // deletes it.
    cell->setParent(nullptr);
    cell->SetIndex(-1);
    mReusableCellQueues[cell->GetCellIdentifier()].push_back(cell);
}

std::size_t OMGridView::GetQueuedCellCount(const QString& identifier) const
{
    const auto found = mReusableCellQueues.find(identifier);
    return found != mReusableCellQueues.end() ? found->second.size() : 0;
}

// Deletes the queued cells as well as those on show, so no pointer to a cell may be kept across a
// reload.
void OMGridView::DropAllCells()
{
    for (auto& [index, cell] : mVisibleCells)
        delete cell;
    mVisibleCells.clear();
    for (auto& [identifier, queue] : mReusableCellQueues)
        for (OMGridViewCell* cell : queue)
            delete cell;
    mReusableCellQueues.clear();
}

void OMGridView::ReloadData()
{
    // Between BeginChanges and CommitChanges a reload is only noted. However many are asked for,
    // CommitChanges does one.
    if (mUpdatingData) {
        mCalledReloadData = true;
        return;
    }
    DropAllCells();
    mNumberOfCells = mDataSource != nullptr ? mDataSource->NumberOfCells(*this) : 0;
    UpdateLayout();
    AddMissingCells();
}

// Ends any open change without committing it; the flags go first, or ReloadData would only note
// the call. Forgetting the mouse press keeps its release from selecting a cell in the new data.
void OMGridView::Restart()
{
    mUpdatingData = false;
    mCalledReloadData = false;
    ReloadData();
    mMouseDownModifiers.reset();
    update();
}

// Updates the cells in place, without asking for the number of cells again. Cells without a widget
// need nothing: they are filled when they come into sight.
void OMGridView::RefreshData()
{
    if (mDataSource == nullptr)
        return;
    for (auto& [index, cell] : mVisibleCells)
        mDataSource->RefreshCell(*this, *cell);
}

// A flag and not a count: calls do not nest, and the first CommitChanges ends the change.
void OMGridView::BeginChanges()
{
    mUpdatingData = true;
}

void OMGridView::CommitChanges()
{
    // Cleared before the calls below, which would otherwise return at once.
    mUpdatingData = false;
    if (mCalledReloadData)
        ReloadData();
    else
        UpdateLayout();
    mCalledReloadData = false;
}

void OMGridView::ReorderCells()
{
    for (auto& [index, cell] : mVisibleCells)
        cell->setGeometry(RectForCellAtIndex(index));
}

void OMGridView::RemoveInvisibleCells()
{
    const auto [first, last] = VisibleRange();
    // The current cell keeps its widget even when scrolled out of sight.
    const unsigned current = CurrentIndex();
    // Collected first, because QueueCell erases from mVisibleCells and would break a loop running
    // over it.
    std::vector<OMGridViewCell*> leaving;
    for (const auto& [index, cell] : mVisibleCells)
        if ((index < first || index > last) && index != current)
            leaving.push_back(cell);
    for (OMGridViewCell* cell : leaving)
        QueueCell(cell);
}

void OMGridView::AddMissingCells()
{
    if (mDataSource == nullptr || mUpdatingData)
        return;
    const auto [first, last] = VisibleRange();
    for (unsigned index = first; index <= last && first <= last; ++index) {
        if (mVisibleCells.count(index) != 0)
            continue;
        OMGridViewCell* cell = mDataSource->CellForIndex(*this, index);
        // The place stays empty, and the data source is asked again at the next layout or scroll.
        if (cell == nullptr)
            continue;
        // Selection outlives the widget: a selected cell that was scrolled away gets its mark back
        // here, without the delegate hearing of it.
        if (mSelection.count(index) != 0)
            cell->SetSelected(true);
        cell->SetIndex(static_cast<int>(index));
        // The new parent puts the cell at (0, 0) and hides it, so the geometry and show() have to
        // follow.
        cell->setParent(this);
        cell->setGeometry(RectForCellAtIndex(index));
        cell->show();
        mVisibleCells[index] = cell;
    }
}

unsigned OMGridView::CurrentIndex() const
{
    return mSelectionList.empty() ? kNotFound : mSelectionList.back();
}

unsigned OMGridView::AnchorIndex() const
{
    return mSelectionList.empty() ? kNotFound : mSelectionList.front();
}

// Adds both ends and what lies between, in the direction given: from 5 to 2 into an empty list
// gives 5, 4, 3, 2, with 5 as anchor and 2 as current. An index already listed moves to the end,
// so adding 3 to 2, 3, 4 gives 2, 4, 3 and no index stands twice.
void OMGridView::SelectionListAdd(long long from, long long to, bool replaceAll)
{
    if (replaceAll)
        mSelectionList.clear();
    const long long step = from <= to ? 1 : -1;
    for (long long index = from;; index += step) {
        const auto value = static_cast<unsigned>(index);
        mSelectionList.erase(std::remove(mSelectionList.begin(), mSelectionList.end(), value),
                             mSelectionList.end());
        mSelectionList.push_back(value);
        if (index == to)
            break;
    }
}

void OMGridView::SelectCellAtIndex(unsigned index, bool replaceAll)
{
    // An index without a cell changes nothing, so a click on blank space does not clear the
    // selection here.
    if (!mAllowsSelection || index >= mNumberOfCells)
        return;
    SelectionListAdd(index, index, replaceAll);
    std::set<unsigned> selection = mSelection;
    if (replaceAll || !mAllowsMultipleSelection)
        selection.clear();
    selection.insert(index);
    ApplySelection(selection);
}

// First 4 and count 3 select 4, 5 and 6 and make 6 the current cell. A count of 0 with replaceAll
// clears the selection.
void OMGridView::SelectCellsInRange(unsigned first, unsigned count, bool replaceAll)
{
    if (!mAllowsSelection || !mAllowsMultipleSelection)
        return;
    std::set<unsigned> selection = replaceAll ? std::set<unsigned>() : mSelection;
    if (replaceAll)
        mSelectionList.clear();
    if (count > 0) {
        SelectionListAdd(first, static_cast<long long>(first) + count - 1, false);
        for (unsigned index = first; index < first + count; ++index)
            selection.insert(index);
    }
    ApplySelection(selection);
}

// Selects everything between the anchor and the index and drops the rest, also cells added one by
// one. The anchor stays: from anchor 5, extending to 2 selects 2 to 5, and extending to 7 after
// that selects 5 to 7.
void OMGridView::ExtendSelectionWithCellAtIndex(unsigned index)
{
    if (!mAllowsSelection || !mAllowsMultipleSelection || index >= mNumberOfCells)
        return;
    const unsigned anchor = AnchorIndex();
    if (anchor == kNotFound) {
        SelectCellAtIndex(index, true);
        return;
    }
    SelectionListAdd(anchor, index, true);
    std::set<unsigned> selection;
    for (unsigned each = std::min(anchor, index); each <= std::max(anchor, index); ++each)
        selection.insert(each);
    ApplySelection(selection);
}

void OMGridView::SelectAllCells()
{
    if (!mAllowsSelection || !mAllowsMultipleSelection)
        return;
    mSelectionList.clear();
    for (unsigned index = 0; index < mNumberOfCells; ++index)
        mSelectionList.push_back(index);
    const unsigned count = mDataSource != nullptr ? mDataSource->NumberOfCells(*this) : 0;
    std::set<unsigned> selection;
    for (unsigned index = 0; index < count; ++index)
        selection.insert(index);
    ApplySelection(selection);
}

// When the anchor itself goes, the next index in the list takes its place: taking 2 out of 2, 5, 7
// leaves 5 as anchor.
void OMGridView::DeselectCellAtIndex(unsigned index)
{
    if (mSelection.count(index) == 0)
        return;
    mSelectionList.erase(std::remove(mSelectionList.begin(), mSelectionList.end(), index),
                         mSelectionList.end());
    std::set<unsigned> selection = mSelection;
    selection.erase(index);
    ApplySelection(selection);
}

void OMGridView::DeselectAllCells()
{
    mSelectionList.clear();
    ApplySelection({});
}

// The selecting and deselecting methods end here, and only the differences are reported: going
// from {1, 2} to {2, 3} deselects 1, selects 3 and leaves 2 alone. During the calls for single
// cells mSelection still holds the old set, while mSelectionList is already the new one;
// SelectionChanged comes once, after the new set is stored.
void OMGridView::ApplySelection(const std::set<unsigned>& selection)
{
    if (selection == mSelection)
        return;
    for (unsigned index : mSelection)
        if (selection.count(index) == 0) {
            if (OMGridViewCell* cell = CellAtIndex(index))
                cell->SetSelected(false);
            if (mDelegate != nullptr)
                mDelegate->DidDeselectCell(*this, index);
        }
    for (unsigned index : selection)
        if (mSelection.count(index) == 0) {
            if (OMGridViewCell* cell = CellAtIndex(index))
                cell->SetSelected(true);
            if (mDelegate != nullptr)
                mDelegate->DidSelectCell(*this, index);
        }
    mSelection = selection;
    if (mDelegate != nullptr)
        mDelegate->SelectionChanged(*this);
}

namespace {

std::function<bool()>& ApplicationActiveQuery()
{
    static std::function<bool()> sQuery;
    return sQuery;
}

} // namespace

// The query answers in place of Qt's application state; an empty function brings Qt's answer back.
void OMGridView::SetApplicationActiveQuery(std::function<bool()> query)
{
    ApplicationActiveQuery() = std::move(query);
}

bool OMGridView::IsApplicationActive()
{
    if (const std::function<bool()>& query = ApplicationActiveQuery())
        return query();
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void OMGridView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Asked before the window is activated below, since that may change the answer.
        const bool wasActive = IsApplicationActive();
        if (!window()->isActiveWindow()) {
            window()->raise();
            window()->activateWindow();
        }
        setFocus(Qt::MouseFocusReason);
        const unsigned index = IndexOfCellAtPoint(event->position());
        // A right click on a selected cell keeps the whole selection, so the menu is for all of
        // it; on another cell it selects that one first.
        if (!IsCellSelectedAtIndex(index))
            SelectCellAtIndex(index, true);
        const QPoint windowPoint = mapTo(window(), event->position().toPoint());
        if (wasActive) {
            if (mDelegate != nullptr)
                mDelegate->HandleContextMenu(windowPoint);
        } else {
            // The activation is not done yet: the menu would open over an
            // inactive window and close at once.
            QPointer<OMGridView> view(this);
            QTimer::singleShot(kContextMenuDelayMs, this, [view, windowPoint] {
                if (view != nullptr && view->mDelegate != nullptr)
                    view->mDelegate->HandleContextMenu(windowPoint);
            });
        }
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Kept for the release, which acts on the keys held at the press and not on those held when
    // the button comes up.
    mMouseDownModifiers = std::make_unique<Qt::KeyboardModifiers>(modifiers);
    setFocus(Qt::MouseFocusReason);
    const unsigned index = IndexOfCellAtPoint(event->position());
    // Only a press on a cell can become a drag.
    if (index < mNumberOfCells)
        mDragOrigin = std::make_unique<QPointF>(event->position());
    else
        mDragOrigin.reset();
    if ((modifiers & Qt::ShiftModifier) != 0) {
        if (GridCommandDown(modifiers) || GridMetaDown(modifiers)) {
            SelectCellAtIndex(index, true);
            return;
        }
        if (AnchorIndex() == kNotFound)
            SelectCellAtIndex(index, true);
        else
            ExtendSelectionWithCellAtIndex(index);
    } else if (GridCommandDown(modifiers)) {
        if (IsCellSelectedAtIndex(index))
            DeselectCellAtIndex(index);
        else
            SelectCellAtIndex(index, false);
    } else if (GridNoModifiers(modifiers)) {
        // A plain press on a selected cell changes nothing yet, so that several cells can be
        // dragged together. If no drag follows, the release narrows the selection to the one cell.
        if (!IsCellSelectedAtIndex(index))
            SelectCellAtIndex(index, true);
    }
}

void OMGridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    const unsigned index = IndexOfCellAtPoint(event->position());
    // The first release has cleared the modifiers, so they are set again for the second. The drag
    // origin stays empty: moving after a double click starts no drag.
    mMouseDownModifiers = std::make_unique<Qt::KeyboardModifiers>(event->modifiers());
    if (mDelegate != nullptr)
        mDelegate->DidDoubleClickCell(*this, index, event->modifiers());
}

void OMGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    if (mUnselectOnMouseUp)
        DeselectAllCells();
    // Only a plain press ends in a selection here. Shift and Command have done their work at the
    // press, and a drag has cleared the modifiers.
    if (mMouseDownModifiers && GridNoModifiers(*mMouseDownModifiers)) {
        const unsigned index = IndexOfCellAtPoint(event->position());
        if (index < mNumberOfCells)
            SelectCellAtIndex(index, true);
    }
    mMouseDownModifiers.reset();
    mDragOrigin.reset();
}

void OMGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (!mDragOrigin || (event->buttons() & Qt::LeftButton) == 0) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPointF moved = event->position() - *mDragOrigin;
    // Going beyond the threshold on one axis is enough to start the drag; smaller moves still
    // count as a click.
    if (std::abs(moved.x()) <= kDragThreshold && std::abs(moved.y()) <= kDragThreshold)
        return;
    // Cleared before the drag starts, so that further moves cannot start a second one.
    mDragOrigin.reset();
    // The button comes up inside the drag: it must not select the one cell.
    mMouseDownModifiers.reset();
    StartDrag();
}

void OMGridView::StartDrag()
{
    if (mDataSource == nullptr || mSelection.empty())
        return;
    QMimeData* data = mDataSource->DataForDrag(*this);
    if (data == nullptr)
        return;
    const QPixmap image = DragImage();
    // Remembered so that dropEvent can tell this drag from one of another program.
    GridDragDataOfThisProcess() = data;
    // The drag runs its own event loop, in which the view may be deleted. The QDrag is its child
    // and would be gone too, so it is touched afterwards only if the view still lives.
    QPointer<OMGridView> alive(this);
    if (mDragRunner) {
        mDragRunner(data, image);
        // The drag is over, wherever it ended.
        StopAutoScrollEverywhere();
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(image);
    // The image covers the visible part, so the pointer's place in that part is the hot spot: with
    // the part starting at 300 and the pointer at 450 in the view, it is 150 down.
    drag->setHotSpot(mapFromGlobal(QCursor::pos()) - VisibleRect().topLeft());
    // Move within the program, copy outside it.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
    StopAutoScrollEverywhere();
    if (alive)
        drag->deleteLater();
}

void OMGridView::StopAutoScrollEverywhere()
{
    // A drag that left another grid (the other pane of a split window)
    // started that grid's scrolling, and only the drag's end tells it to
    // stop.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* grid = dynamic_cast<OMGridView*>(widget))
            grid->StopAutoScroll();
}

QPixmap OMGridView::DragImage() const
{
    const QRect visible = VisibleRect();
    // At least one pixel, since a painter cannot draw on an empty pixmap.
    QPixmap image(visible.size().expandedTo(QSize(1, 1)));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const auto& [index, cell] : mVisibleCells) {
        if (!IsCellSelectedAtIndex(index))
            continue;
        const QRect part = cell->geometry().intersected(visible);
        if (part.isEmpty())
            continue;
        // The part is in the view's coordinates and grab wants the cell's. For a cell at (200,
        // 250) with the visible part starting at (0, 300), the piece from (200, 300) becomes (0,
        // 50) in the cell and is drawn at (200, 0) in the image.
        const QPixmap shot = cell->grab(part.translated(-cell->geometry().topLeft()));
        painter.drawPixmap(part.topLeft() - visible.topLeft(), shot);
    }
    return image;
}

bool OMGridView::TakesDropOf(const QMimeData* data)
{
    if (mDataSource == nullptr || data == nullptr)
        return false;
    // Only the first type the data source names decides; data offering just one of the others is
    // refused.
    const QStringList types = mDataSource->PasteboardTypes(*this);
    return !types.isEmpty() && data->hasFormat(types.front());
}

void OMGridView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!TakesDropOf(event->mimeData())) {
        event->ignore();
        return;
    }
    // The pointer is back over the view, which ends the scrolling that dragLeaveEvent started.
    StopAutoScroll();
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OMGridView::dragMoveEvent(QDragMoveEvent* event)
{
    if (!TakesDropOf(event->mimeData())) {
        event->ignore();
        return;
    }
    mLastDragPoint = event->position();
    if (mDelegate != nullptr)
        mDelegate->DraggingUpdatedAt(*this, event->position());
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void OMGridView::dragLeaveEvent(QDragLeaveEvent* /*event*/)
{
    // Left above or below: the view keeps scrolling toward the pointer.
    mAutoScrollTimer->start();
    if (mDelegate != nullptr)
        mDelegate->DraggingExited(*this);
}

void OMGridView::dropEvent(QDropEvent* event)
{
    StopAutoScroll();
    bool taken = false;
    if (TakesDropOf(event->mimeData())) {
        // Tells the delegate the final point before the data is taken, even if no move came before
        // the drop.
        if (mDelegate != nullptr)
            mDelegate->DraggingUpdatedAt(*this, event->position());
        // Only a drag begun in this program can be a move of its scenes.
        const QMimeData* data = event->mimeData();
        // The source is null for a drag from another program. Comparing the data also recognises a
        // drag of this program that comes without a source.
        const bool fromThisProcess =
            event->source() != nullptr ||
            (GridDragDataOfThisProcess() && data == GridDragDataOfThisProcess().data());
        taken = mDataSource->ReceiveDrop(*this, *data, fromThisProcess);
    }
    // Comes after ReceiveDrop, so the delegate's dragging state still stands while the data source
    // takes the drop. A refused drop ends the dragging too.
    if (mDelegate != nullptr)
        mDelegate->DraggingEnded(*this);
    if (taken) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

bool OMGridView::IsAutoScrolling() const
{
    return mAutoScrollTimer->isActive();
}

void OMGridView::StopAutoScroll()
{
    mAutoScrollTimer->stop();
    mAutoScrollStep = 0;
}

// The step is the pointer's distance from the visible part, so scrolling gets faster farther out:
// with the part starting at 300 and the pointer at 280, each tick of 50 ms scrolls up by 20. Over
// the visible part the step is 0. A pointer left or right of the view scrolls nothing, but the
// timer runs on.
void OMGridView::AutoScrollTick()
{
    const QPointF point = mapFromGlobal(QCursor::pos().toPointF());
    if (point.x() < 0 || point.x() > width())
        return;
    const QRect visible = VisibleRect();
    mAutoScrollStep = 0;
    if (point.y() < visible.top())
        mAutoScrollStep = static_cast<int>(point.y()) - visible.top();
    else if (point.y() > visible.bottom())
        mAutoScrollStep = static_cast<int>(point.y()) - visible.bottom();
    if (mAutoScrollStep != 0)
        ScrollBy(mAutoScrollStep);
}

// At most one cell is lit through here: the last one is turned off before the next is turned on.
// kAutomatic stands for no cell.
void OMGridView::HoverOverCellAtIndex(unsigned index)
{
    if (index == mLastHoverCellIndex)
        return;
    HoverOutOfLastCell();
    if (OMGridViewCell* cell = CellAtIndex(index))
        cell->SetHovering(true);
    mLastHoverCellIndex = index;
}

void OMGridView::HoverOutOfCellAtIndex(unsigned index)
{
    if (OMGridViewCell* cell = CellAtIndex(index))
        cell->SetHovering(false);
}

void OMGridView::HoverOutOfLastCell()
{
    HoverOutOfCellAtIndex(mLastHoverCellIndex);
    mLastHoverCellIndex = kAutomatic;
}

bool OMGridView::event(QEvent* event)
{
    if (event->type() == QEvent::HoverMove) {
        const unsigned index = IndexOfCellAtPoint(static_cast<QHoverEvent*>(event)->position());
        HoverOverCellAtIndex(index < mNumberOfCells ? index : kAutomatic);
    } else if (event->type() == QEvent::HoverLeave) {
        HoverOutOfLastCell();
    }
    return QWidget::event(event);
}

void OMGridView::keyPressEvent(QKeyEvent* event)
{
    if (mSelection.empty())
        return;
    int result = OMGridViewDelegate::kKeyNotHandled;
    if (mDelegate != nullptr) {
        // A copy, because the delegate may change the selection while it handles the key.
        const std::set<unsigned> selected = mSelection;
        for (unsigned index : selected) {
            // The selected cells are offered in rising order until one answers something other
            // than kKeyGoOn.
            result = mDelegate->KeyEventForCell(*this, *event, index);
            if (result != OMGridViewDelegate::kKeyGoOn)
                break;
        }
    }
    // The grid's own keys work only on kKeyNotHandled, which is also the result without a
    // delegate. If all the cells answer kKeyGoOn, the key ends here.
    if (result != OMGridViewDelegate::kKeyNotHandled)
        return;
    const bool extend = (event->modifiers() & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Left:
        MoveLeft(extend);
        break;
    case Qt::Key_Right:
        MoveRight(extend);
        break;
    case Qt::Key_Up:
        MoveUp(extend);
        break;
    case Qt::Key_Down:
        MoveDown(extend);
        break;
    case Qt::Key_Home:
        // Without Shift, Home and End only scroll and leave the selection alone; with Shift they
        // select the first or last cell and nothing else.
        if (extend) {
            SelectCellAtIndex(0, true);
            ScrollToCellAtIndex(0);
        } else {
            ScrollToBeginning();
        }
        break;
    case Qt::Key_End:
        if (extend && mNumberOfCells > 0) {
            SelectCellAtIndex(mNumberOfCells - 1, true);
            ScrollToCellAtIndex(mNumberOfCells - 1);
        } else {
            ScrollToEnd();
        }
        break;
    case Qt::Key_PageUp:
        ScrollPage(false);
        break;
    case Qt::Key_PageDown:
        ScrollPage(true);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

// Goes by index and not by row: with 3 columns, left from 3 leads to 2, the end of the row above.
void OMGridView::MoveLeft(bool extend)
{
    const unsigned current = CurrentIndex();
    if (current == 0 || current == kNotFound)
        return;
    if (extend)
        ExtendSelectionWithCellAtIndex(current - 1);
    else
        SelectCellAtIndex(current - 1, true);
}

void OMGridView::MoveRight(bool extend)
{
    const unsigned current = CurrentIndex();
    if (current == kNotFound || current + 1 >= mNumberOfCells)
        return;
    if (extend)
        ExtendSelectionWithCellAtIndex(current + 1);
    else
        SelectCellAtIndex(current + 1, true);
}

// One row up is one column count less: with 3 columns 7 leads to 4, while 2, in the first row,
// stays.
void OMGridView::MoveUp(bool extend)
{
    const unsigned current = CurrentIndex();
    if (current == kNotFound || current < mNumberOfColumns || mNumberOfColumns == 0)
        return;
    const unsigned target = current - mNumberOfColumns;
    if (extend)
        ExtendSelectionWithCellAtIndex(target);
    else
        SelectCellAtIndex(target, true);
    ScrollToCellAtIndex(target);
}

void OMGridView::MoveDown(bool extend)
{
    const unsigned current = CurrentIndex();
    // The cell straight below must exist. With 3 columns and 10 cells 6 leads to 9, but 7 stays,
    // although there is a shorter row below it.
    if (current == kNotFound || mNumberOfColumns == 0 ||
        current + mNumberOfColumns >= mNumberOfCells)
        return;
    const unsigned target = current + mNumberOfColumns;
    if (extend)
        ExtendSelectionWithCellAtIndex(target);
    else
        SelectCellAtIndex(target, true);
    ScrollToCellAtIndex(target);
}

void OMGridView::ScrollToBeginning()
{
    if (mScrollArea != nullptr)
        mScrollArea->verticalScrollBar()->setValue(0);
    update();
}

void OMGridView::ScrollToEnd()
{
    if (mScrollArea != nullptr)
        mScrollArea->verticalScrollBar()->setValue(mScrollArea->verticalScrollBar()->maximum());
    update();
}

// A page is the height now in sight. The selection does not move, and the scroll bar stops at
// either end.
void OMGridView::ScrollPage(bool down)
{
    const int page = VisibleRect().height();
    ScrollBy(down ? page : -page);
    update();
}
