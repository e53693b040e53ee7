#include "OMHighLighterToolbarItemSub.h"

#include "OMHighlighterToolbarItem.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OVView.h"
#include "ToolbarWindowState.h"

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
    mHighlighter->GetHighlightAction()->setEnabled(ActivePanelTypeOf(window) ==
                                                   OVView::kScriptPanel);
}
