#pragma once

#include <QLineEdit>

class OMOutlineCellView;

// A row's heading or title field: the heading shows capitals as they are
// typed; either commits when it loses the focus or on Return, and turns
// Tab and Shift+Tab into moves between the rows' fields.
class OMOutlineTextField : public QLineEdit
{
public:
    // The field kind of the scene pane: heading 0, title 3.
    OMOutlineTextField(OMOutlineCellView* parentCell, int fieldKind);

    int GetFieldKind() const { return mFieldKind; }

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpperCaseTyped();

    OMOutlineCellView* mParentCell;
    int mFieldKind;
};
