#pragma once

#include <QSplitterHandle>

class OMSPSplitView;
class QMouseEvent;

// The divider of a script window's splitter: a drag moves it only as far
// as the splitter's constraint lets it.
class OMSPSplitterHandle : public QSplitterHandle
{
public:
    OMSPSplitterHandle(Qt::Orientation orientation, OMSPSplitView* splitter);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int Pick(const QPoint& point) const;

    OMSPSplitView* mSplitter;
    // Where in the handle the drag took hold of it.
    int mGrabOffset = 0;
};
