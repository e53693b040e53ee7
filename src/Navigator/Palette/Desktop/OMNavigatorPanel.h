#pragma once

#include <QWidget>

// The navigator palette's window: when it stops being the active window,
// the field being edited in it ends its editing (and commits) and the
// window itself keeps the focus.
class OMNavigatorPanel : public QWidget
{
public:
    explicit OMNavigatorPanel(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};
