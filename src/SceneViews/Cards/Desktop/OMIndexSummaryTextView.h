#pragma once

#include <QTextEdit>

class OMIndexCardCellView;

// A card's summary (or, read-only, its scene's script text): takes the
// focus only on a selected card showing summaries, commits when it loses
// it; Tab moves to the next field, Shift+Tab to the heading.
class OMIndexSummaryTextView : public QTextEdit
{
public:
    explicit OMIndexSummaryTextView(OMIndexCardCellView* parentCell);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    OMIndexCardCellView* mParentCell;
};
