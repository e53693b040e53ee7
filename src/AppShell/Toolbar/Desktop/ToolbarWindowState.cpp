/*
 * Finds the document window behind a toolbar widget and reads which kind of panel is active in it.
 * A step of either lookup may come up empty, and the answer is then null or kNoPanel.
 */
#include "ToolbarWindowState.h"

#include "OMDocumentWindow.h"
#include "OMDocumentWindowController.h"
#include "OMSplitView.h"
#include "OVView.h"

#include <QWidget>

OMDocumentWindow* VisibleDocumentWindowOf(const QWidget* widget)
{
    QWidget* window = widget ? widget->window() : nullptr;
    if (!window || !window->isVisible())
        return nullptr;
    auto* controller = dynamic_cast<OMDocumentWindowController*>(window);
    OMDocumentWindow* documentWindow = controller ? controller->GetMacDocumentWindow() : nullptr;
    // A widget outside a document window arrives here as null, so IsLive is asked about null too.
    return OMDocumentWindow::IsLive(documentWindow) ? documentWindow : nullptr;
}

std::int16_t ActivePanelTypeOf(const OMDocumentWindow* window)
{
    if (!window)
        return OVView::kNoPanel;
    OMSplitView* splitView = const_cast<OMDocumentWindow*>(window)->GetSplitView();
    const OVView* pane = splitView ? splitView->GetActivePane() : nullptr;
    return pane ? pane->GetPanelType() : OVView::kNoPanel;
}
