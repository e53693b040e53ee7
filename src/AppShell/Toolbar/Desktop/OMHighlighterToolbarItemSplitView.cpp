/*
 * Sets up a splitter with dividers of no width; LockDividers disables just the handles that exist
 * when it runs, so controls added later need another call.
 */
#include "OMHighlighterToolbarItemSplitView.h"

#include <QSplitterHandle>

OMHighlighterToolbarItemSplitView::OMHighlighterToolbarItemSplitView(QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
{
    setHandleWidth(0);
    setChildrenCollapsible(false);
}

void OMHighlighterToolbarItemSplitView::LockDividers()
{
    for (int index = 0; index < count(); ++index)
        if (QSplitterHandle* divider = handle(index))
            divider->setEnabled(false);
}
