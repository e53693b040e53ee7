#pragma once

class QRect;

// A view that paints from a back buffer of its own: a rect invalidated
// through its paint surface must be drawn into the buffer again before the
// view copies it, not only repainted from the buffer.
class OMBufferedView
{
public:
    virtual ~OMBufferedView() = default;

    // Marks the rect (view coordinates) stale and schedules a repaint.
    virtual void InvalidateBuffer(const QRect& rect) = 0;
};
