/*
 * Looks up the undo manager and the text document through mDocument at each call, so a document
 * set later counts at once and a null one gives null. Actions are all refused, which leaves the
 * undo manager as the one thing lent to the responder chain.
 */
#include "OMQuireWindowController.h"

#include "OMDocument.h"
#include "OMNSDocument.h"
#include "OVQuireDocument.h"
#include "OVUsageEvent.h"

#include <QEvent>

OMQuireWindowController::OMQuireWindowController(OMDocument* document, QWidget* parent)
    : OMDocumentWindowController(parent), mDocument(document)
{}

OMQuireWindowController::~OMQuireWindowController()
{
    mDocument = nullptr;
}

OVQuireDocument* OMQuireWindowController::GetQuireDocument() const
{
    return mDocument != nullptr ? dynamic_cast<OVQuireDocument*>(mDocument->GetDocument())
                                : nullptr;
}

bool OMQuireWindowController::RespondsToAction(const std::string&) const
{
    return false;
}

bool OMQuireWindowController::PerformAction(const std::string&, QAction*)
{
    return false;
}

OMUndoManager* OMQuireWindowController::GetUndoManager() const
{
    auto* host = mDocument != nullptr ? dynamic_cast<OMNSDocument*>(mDocument->GetHost()) : nullptr;
    return host != nullptr ? host->GetUndoManager() : nullptr;
}

void OMQuireWindowController::changeEvent(QEvent* event)
{
    // The base's changeEvent updates the flag, so the old value is read first. Without it, another
    // state change of a window already in full screen would be reported as entering again.
    const bool wasFullScreen = IsFullScreen();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        if (OVQuireDocument* document = GetQuireDocument())
            document->WindowBecameMain();
    OMDocumentWindowController::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && IsFullScreen() && !wasFullScreen)
        PostUsageEvent("Enter Full Screen");
}
