#pragma once

class QRect;

// A view that draws its whole picture again from what it shows in each paint
// event: a rect invalidated through its paint surface while it paints is
// drawn already, and asks for no further paint.
class OMRedrawnView
{
public:
    virtual ~OMRedrawnView() = default;

    // Schedules a repaint of the rect (view coordinates).
    virtual void InvalidateArea(const QRect& rect) = 0;
};
