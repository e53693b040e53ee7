/*
 * Keeps the highlighter controls' enabled state in step with the window and the colour menu.
 * Validate reads both controls through the highlighter item, and returns early without changing
 * them when that item, its button or a visible document window is lacking.
 */
#include "OMHighLighterToolbarItemSub.h"

#include "OMHighlighterToolbarItem.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OVView.h"
#include "ToolbarWindowState.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

OMHighLighterToolbarItemSub::OMHighLighterToolbarItemSub(OMHighlighterToolbarItem& highlighter)
    : QObject(&highlighter), mHighlighter(&highlighter)
{}

void OMHighLighterToolbarItemSub::Validate()
{
    if (!mHighlighter || !mHighlighter->GetHighlightAction())
        return;
    const OMDocumentWindow* window = VisibleDocumentWindowOf(mHighlighter->GetSplitView());
    if (!window)
        return;
    // Only the button depends on the active pane; the colour pop-up below depends on its menu
    // alone, so it can stay enabled beside another pane.
    mHighlighter->GetHighlightAction()->setEnabled(ActivePanelTypeOf(window) ==
                                                   OVView::kScriptPanel);
    // The colour pop-up opens only when it has colours to offer.
    if (QToolButton* options = mHighlighter->GetHighlightColorOptions())
        options->setEnabled(mHighlighter->GetHighlighterMenu() &&
                            !mHighlighter->GetHighlighterMenu()->actions().isEmpty());
}
