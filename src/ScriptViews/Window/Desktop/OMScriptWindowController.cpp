#include "OMScriptWindowController.h"

#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMSPSplitView.h"
#include "OMSplitView.h"
#include "OVDisplayPane.h"
#include "OVSPDocument.h"
#include "OVScribefillHandoff.h"
#include "OVTextPane.h"
#include "OVView.h"

#include <QCloseEvent>
#include <QEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The window's size when it first opens, before a stored frame is applied.
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

} // namespace

OMScriptWindowController::OMScriptWindowController(OMDocument* document, QWidget* parent)
    : OMDocumentWindowController(parent), mDocument(document), mSplitView(new OMSPSplitView),
      mStatusBar(new QPushButton)
{
    setObjectName("ScriptWindow");
    mSplitView->setObjectName("splitView");
    mStatusBar->setObjectName("statusBar");
    // A caption, not a button to press: it never takes the focus from the
    // panes.
    mStatusBar->setFlat(true);
    mStatusBar->setFocusPolicy(Qt::NoFocus);

    mSplitView->SetDividerConstraint(
        [this](int position) { return ConstrainDividerPosition(position); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSplitView, 1);
    layout->addWidget(mStatusBar, 0);
    resize(kInitialWidth, kInitialHeight);
}

OMScriptWindowController::~OMScriptWindowController() = default;

int OMScriptWindowController::ConstrainDividerPosition(int position) const
{
    const int minimum = minimumHeight();
    const int end = mSplitView->orientation() == Qt::Horizontal ? width() : mSplitView->height();
    return std::min(std::max(position, minimum), end - minimum);
}

OVSPDocument* OMScriptWindowController::GetSPDocument() const
{
    return mDocument != nullptr ? dynamic_cast<OVSPDocument*>(mDocument->GetDocument()) : nullptr;
}

void OMScriptWindowController::closeEvent(QCloseEvent* event)
{
    OMDocumentWindowController::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->Dismiss();
}

void OMScriptWindowController::changeEvent(QEvent* event)
{
    OMDocumentWindowController::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
    OMDocumentWindow* window = GetMacDocumentWindow();
    OMSplitView* splitView = window != nullptr ? window->GetSplitView() : nullptr;
    OVView* pane = splitView != nullptr ? splitView->GetActivePane() : nullptr;
    OVDisplayPane* displayPane = pane != nullptr ? pane->GetDisplayPane() : nullptr;
    auto* textPane = dynamic_cast<OVTextPane*>(displayPane);
    if (scribefill == nullptr || textPane == nullptr)
        return;
    if (textPane->GetTextInterface() != nullptr)
        scribefill->CompleteSession();
    else
        scribefill->Dismiss();
}
