#pragma once

#include "OVScribefillWindow.h"

#include <QPointer>

#include <memory>

class QListWidget;
class QPoint;
class QWidget;

// The Scribefill pop-up: one column of rows in a window without a frame
// (no title bar, no window buttons) that stands where it is put, beside the
// caret, and never takes the focus from the script view; one click on a row
// accepts it. Its window is made when it first shows or is asked for.
class OMScribefillWindow : public OVScribefillWindow
{
public:
    OMScribefillWindow();
    ~OMScribefillWindow() override;

    bool IsVisible() const override;
    void Show(const std::string& title, const OVGenericPoint<int>& anchor,
              const OVGenericRect<int>& saved) override;
    void Hide() override;

    // The window and its list, made now if not yet.
    QWidget* GetWidget();
    QListWidget* GetList();

    // Makes the program's pop-ups from this class.
    static void Install();

protected:
    void RowsChanged() override;
    void SelectionChanged() override;
    void MoveTo(const OVGenericPoint<int>& anchor, bool inSight) override;

private:
    // Makes the window with the rows and the selection held.
    void MakePanel();
    // Puts the shown window below the anchor, or above the caret's line
    // where a window of that height would pass the screen's bottom.
    void Place(const OVGenericPoint<int>& anchor, int height);
    // Moves the shown window inside the free area of the screen that holds
    // the anchor, where it keeps as much of its place as it can.
    void KeepOnScreen(const QPoint& anchor);

    std::unique_ptr<QWidget> mPanel;
    QListWidget* mList = nullptr;
    // The window that had the keyboard when the pop-up showed.
    QPointer<QWidget> mKeyWindow;
    // Open, but hidden while the caret's line is scrolled out of the view.
    bool mOutOfSight = false;
};
