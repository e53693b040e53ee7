#pragma once

#include "OVScribefillWindow.h"

#include <QPointer>

#include <memory>

class QListWidget;
class QWidget;

// The Scribefill pop-up: one column of rows in a window without a frame
// (no title bar, no window buttons) that stands where it is put, beside the
// caret, and never takes the focus from the script view; one click on a row
// accepts it.
class OMScribefillWindow : public OVScribefillWindow
{
public:
    OMScribefillWindow();
    ~OMScribefillWindow() override;

    bool IsVisible() const override;
    void Show(const std::string& title, const OVGenericPoint<int>& anchor,
              const OVGenericRect<int>& saved) override;
    void Hide() override;

    QWidget* GetWidget() const { return mPanel.get(); }
    QListWidget* GetList() const { return mList; }

    // Makes the program's pop-ups from this class.
    static void Install();

protected:
    void RowsChanged() override;
    void SelectionChanged() override;

private:
    std::unique_ptr<QWidget> mPanel;
    QListWidget* mList;
    // The window that had the keyboard when the pop-up showed.
    QPointer<QWidget> mKeyWindow;
};
