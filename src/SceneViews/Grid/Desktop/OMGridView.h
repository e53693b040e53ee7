#pragma once

#include <QPointF>
#include <QSize>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class OMGridViewCell;
class OMGridViewDataSource;
class OMGridViewDelegate;
class QMimeData;
class QPixmap;
class QScrollArea;
class QTimer;

// Equal cells in rows and columns inside a scroll area, of which only the
// visible rows' cells exist (and the current cell, also scrolled away);
// cells that leave are queued by identifier and handed out again. It keeps
// an ordered selection: the first selected is the anchor, the last the
// current cell. It knows nothing of what the cells show.
class OMGridView : public QWidget
{
public:
    static constexpr unsigned kNotFound = 0x7FFFFFFF;
    // Automatic column and row counts.
    static constexpr unsigned kAutomatic = 0xFFFFFFFF;

    // Puts itself into the scroll area as its content.
    explicit OMGridView(QScrollArea* scrollArea);
    ~OMGridView() override;

    OMGridView(const OMGridView&) = delete;
    OMGridView& operator=(const OMGridView&) = delete;

    QScrollArea* GetScrollArea() const { return mScrollArea; }
    void SetDataSource(OMGridViewDataSource* dataSource) { mDataSource = dataSource; }
    void SetDelegate(OMGridViewDelegate* delegate) { mDelegate = delegate; }
    void SetAllowsSelection(bool allows) { mAllowsSelection = allows; }
    void SetAllowsMultipleSelection(bool allows) { mAllowsMultipleSelection = allows; }
    void SetUnselectOnMouseUp(bool unselect) { mUnselectOnMouseUp = unselect; }

    // ---- layout ----
    QSize GetCellSize() const { return mCellSize; }
    void SetCellSize(const QSize& size);
    // Without a layout pass.
    void InitCellSize(const QSize& size) { mCellSize = size; }
    unsigned GetDesiredNumberOfColumns() const { return mDesiredNumberOfColumns; }
    void SetDesiredNumberOfColumns(unsigned columns);
    void SetDesiredNumberOfRows(unsigned rows);
    unsigned GetNumberOfColumns() const { return mNumberOfColumns; }
    unsigned GetNumberOfRows() const { return mNumberOfRows; }
    unsigned GetNumberOfCells() const { return mNumberOfCells; }
    // The view's width as its scroll area gives it; the height follows the
    // rows.
    void SetFrameWidth(int width);
    int GetFrameWidth() const { return mFrameWidth; }
    // Run after the scroll area's width changed and the view followed it.
    void SetFrameResizedHandler(std::function<void()> handler)
    {
        mFrameResized = std::move(handler);
    }

    // The zero rectangle outside the cells.
    QRect RectForCellAtIndex(unsigned index) const;
    // (column, row); the zero point outside the cells.
    QPointF PositionOfCellAtIndex(unsigned index) const;
    // Not compared with the number of cells: the empty part of the last
    // row answers an index past them.
    unsigned IndexOfCellAtPoint(const QPointF& point) const;
    unsigned IndexOfCellAtPosition(const QPointF& position) const;
    // Indexes of existing cells whose frames meet the rectangle.
    std::vector<unsigned> IndexesOfCellsInRect(const QRect& rect) const;
    // First and last index of the cells that can be seen; first > last
    // when none can.
    std::pair<unsigned, unsigned> VisibleRange() const;
    QRect VisibleRect() const;
    void ScrollToCellAtIndex(unsigned index);
    void ScrollCellToTop(unsigned index);
    // By dy from the current offset.
    void ScrollBy(int dy);

    // ---- cells ----
    OMGridViewCell* CellAtIndex(unsigned index) const;
    // The most recently queued cell of the identifier, reset; null for none.
    OMGridViewCell* DequeueReusableCell(const QString& identifier);
    void QueueCell(OMGridViewCell* cell);
    // Every cell dropped, queues too; the selection stays.
    void ReloadData();
    // A reload that also ends a batch.
    void Restart();
    // The existing cells show their present values.
    void RefreshData();
    void UpdateLayout();
    // Layout and reload requests wait for CommitChanges and then run once.
    void BeginChanges();
    void CommitChanges();
    std::size_t GetQueuedCellCount(const QString& identifier) const;
    std::size_t GetExistingCellCount() const { return mVisibleCells.size(); }

    // ---- selection ----
    bool IsCellSelectedAtIndex(unsigned index) const { return mSelection.count(index) != 0; }
    const std::set<unsigned>& GetSelection() const { return mSelection; }
    const std::vector<unsigned>& GetSelectionList() const { return mSelectionList; }
    unsigned CurrentIndex() const;
    unsigned AnchorIndex() const;
    void SelectCellAtIndex(unsigned index, bool replaceAll);
    void SelectCellsInRange(unsigned first, unsigned count, bool replaceAll);
    void ExtendSelectionWithCellAtIndex(unsigned index);
    void SelectAllCells();
    void DeselectCellAtIndex(unsigned index);
    void DeselectAllCells();

    // ---- hover ----
    // The cell under the pointer is marked hovering, the one before no
    // longer; kAutomatic when the pointer is over none.
    void HoverOverCellAtIndex(unsigned index);
    void HoverOutOfCellAtIndex(unsigned index);
    void HoverOutOfLastCell();
    unsigned GetLastHoverCellIndex() const { return mLastHoverCellIndex; }

    // ---- keys by their actions ----
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void MoveUp(bool extend);
    void MoveDown(bool extend);
    void ScrollToBeginning();
    void ScrollToEnd();
    void ScrollPage(bool down);

    // ---- drags ----
    // A press moved further than this starts a drag.
    static constexpr double kDragThreshold = 4.0;
    // A right click in an inactive application opens the context menu this
    // long after it activates the window.
    static constexpr int kContextMenuDelayMs = 250;
    // Whether the application is the active one; an empty query restores
    // the platform's answer. Tests put the application in the background.
    static void SetApplicationActiveQuery(std::function<bool()> query);
    static bool IsApplicationActive();
    // The drag runs a platform loop that blocks until the drop; tests put a
    // runner of their own in its place.
    using DragRunner = std::function<void(QMimeData* data, const QPixmap& image)>;
    void SetDragRunner(DragRunner runner) { mDragRunner = std::move(runner); }
    // The selected cells that can be seen, drawn where they stand.
    QPixmap DragImage() const;
    // Whether a drag scrolls the view now, and by how much each step.
    bool IsAutoScrolling() const;
    int GetAutoScrollStep() const { return mAutoScrollStep; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Pointer moves over the view and its cells, and its leaving.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplySelection(const std::set<unsigned>& selection);
    void SelectionListAdd(long long from, long long to, bool replaceAll);
    void RemoveInvisibleCells();
    void AddMissingCells();
    void ReorderCells();
    void DropAllCells();
    void ScrolledTo();
    void SetViewSize(int width, int height);
    bool TakesDropOf(const QMimeData* data);
    void StartDrag();
    void StopAutoScroll();
    // At a drag's end: every grid of the program stops scrolling.
    static void StopAutoScrollEverywhere();
    void AutoScrollTick();

    QScrollArea* mScrollArea;
    QWidget* mViewport = nullptr;
    OMGridViewDataSource* mDataSource = nullptr;
    OMGridViewDelegate* mDelegate = nullptr;
    bool mAllowsSelection = true;
    bool mAllowsMultipleSelection = false;
    unsigned mDesiredNumberOfColumns = kAutomatic;
    unsigned mDesiredNumberOfRows = kAutomatic;
    unsigned mNumberOfColumns = 0;
    unsigned mNumberOfRows = 0;
    unsigned mNumberOfCells = 0;
    QSize mCellSize{32, 32};
    int mFrameWidth = 0;
    std::map<QString, std::vector<OMGridViewCell*>> mReusableCellQueues;
    std::map<unsigned, OMGridViewCell*> mVisibleCells;
    std::set<unsigned> mSelection;
    std::vector<unsigned> mSelectionList;
    bool mUnselectOnMouseUp = false;
    bool mUpdatingData = false;
    bool mCalledReloadData = false;
    bool mSettingSize = false;
    // The last mouse press's modifiers; null when none is remembered.
    std::unique_ptr<Qt::KeyboardModifiers> mMouseDownModifiers;
    std::function<void()> mFrameResized;
    // Where the left button went down on a cell, while no drag has begun.
    std::unique_ptr<QPointF> mDragOrigin;
    DragRunner mDragRunner;
    QTimer* mAutoScrollTimer = nullptr;
    unsigned mLastHoverCellIndex = kAutomatic;
    int mAutoScrollStep = 0;
    QPointF mLastDragPoint;
};
