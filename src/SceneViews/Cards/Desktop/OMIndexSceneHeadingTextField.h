#pragma once

#include <QLineEdit>

class OMIndexCardCellView;

// A card's heading: takes the focus only on a selected card, shows
// capitals as they are typed, commits when it loses the focus, and turns
// Tab and Shift+Tab into moves between fields.
class OMIndexSceneHeadingTextField : public QLineEdit
{
public:
    explicit OMIndexSceneHeadingTextField(OMIndexCardCellView* parentCell);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void UpperCaseTyped();

    OMIndexCardCellView* mParentCell;
};
