#include "OMScriptWindowController.h"

#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMSPSplitView.h"
#include "OVSPDocument.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's size when it first opens, before a stored frame is applied.
constexpr int kInitialWidth = 800;
constexpr int kInitialHeight = 600;

} // namespace

OMScriptWindowController::OMScriptWindowController(OMDocument* document, QWidget* parent)
    : QWidget(parent, Qt::Window), mDocument(document), mSplitView(new OMSPSplitView),
      mStatusBar(new QPushButton)
{
    setObjectName("ScriptWindow");
    mSplitView->setObjectName("splitView");
    mStatusBar->setObjectName("statusBar");
    // A caption, not a button to press: it never takes the focus from the
    // panes.
    mStatusBar->setFlat(true);
    mStatusBar->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSplitView, 1);
    layout->addWidget(mStatusBar, 0);
    resize(kInitialWidth, kInitialHeight);
}

OMScriptWindowController::~OMScriptWindowController() = default;

OVSPDocument* OMScriptWindowController::GetSPDocument() const
{
    return mDocument != nullptr ? dynamic_cast<OVSPDocument*>(mDocument->GetDocument()) : nullptr;
}

void OMScriptWindowController::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && mDocumentWindow != nullptr)
        mDocumentWindow->SetClosing(true);
}
