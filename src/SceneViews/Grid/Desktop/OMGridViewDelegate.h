#pragma once

#include <Qt>

class OMGridView;
class QKeyEvent;
class QPoint;
class QPointF;

// What a grid view tells of its selection, clicks and keys; every
// operation does nothing unless overridden.
class OMGridViewDelegate
{
public:
    // What a delegate answers for a key.
    static constexpr int kKeyGoOn = 0;
    static constexpr int kKeyHandled = 1;
    static constexpr int kKeyNotHandled = 2;

    virtual ~OMGridViewDelegate() = default;

    // After every applied change of the selection.
    virtual void SelectionChanged(OMGridView& /*view*/) {}
    // While a change is applied, before the view's selection is replaced.
    virtual void DidSelectCell(OMGridView& /*view*/, unsigned /*index*/) {}
    virtual void DidDeselectCell(OMGridView& /*view*/, unsigned /*index*/) {}
    virtual void DidDoubleClickCell(OMGridView& /*view*/, unsigned /*index*/,
                                    Qt::KeyboardModifiers /*modifiers*/)
    {}
    // For each selected index in turn until an answer other than kKeyGoOn.
    virtual int KeyEventForCell(OMGridView& /*view*/, QKeyEvent& /*event*/, unsigned /*index*/)
    {
        return kKeyNotHandled;
    }
    virtual void DesiredNumberOfColumnsChanged(OMGridView& /*view*/) {}
    // A context click at the point in the view's window.
    virtual void HandleContextMenu(const QPoint& /*windowPoint*/) {}
    // A drag over the view, at the point in view coordinates.
    virtual void DraggingUpdatedAt(OMGridView& /*view*/, const QPointF& /*point*/) {}
    // The drag dropped or ended.
    virtual void DraggingEnded(OMGridView& /*view*/) {}
    // The drag left the part of the view that can be seen.
    virtual void DraggingExited(OMGridView& /*view*/) {}
};
