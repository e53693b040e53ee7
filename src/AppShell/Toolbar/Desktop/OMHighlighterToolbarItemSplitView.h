#pragma once

#include <QSplitter>

// The pair of highlighter controls side by side: the button and its colour
// pop-up, with a divider of no width that cannot be moved.
class OMHighlighterToolbarItemSplitView : public QSplitter
{
public:
    explicit OMHighlighterToolbarItemSplitView(QWidget* parent = nullptr);

    // Fixes every divider in place; run after the controls went in.
    void LockDividers();
};
