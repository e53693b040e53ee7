/*
 * Finds the open document that holds a given script by comparing identity pointers; the pointer
 * passed in is compared but not followed. The controller's list is first copied into front-to-back
 * order and then searched up to the first match, so if two documents share an identity the one
 * nearer the front is returned.
 */
#include "FindScriptDocument.h"

#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVSPDocument.h"
#include "OVScript.h"

#include <QApplication>

#include <vector>

namespace {

// The controller's documents with the active window's first; a new window
// opens in front of the older ones, so the rest go newest first.
std::vector<OMNSDocument*> DocumentsFrontToBack()
{
    std::vector<OMNSDocument*> ordered;
    const OMDocumentController* controller = OMDocumentController::Instance();
    if (!controller)
        return ordered;
    const std::vector<OMNSDocument*>& documents = controller->GetDocuments();
    const QWidget* active = QApplication::activeWindow();
    // With A, B and C opened in that order and A active, C and B are appended and A is then put in
    // front: A, C, B.
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) {
        if (active && (*it)->GetWindowWidget() == active)
            ordered.insert(ordered.begin(), *it);
        else
            ordered.push_back(*it);
    }
    return ordered;
}

} // namespace

OMSPDocument* FindScriptDocument(const void* identity)
{
    if (!identity)
        return nullptr;
    for (OMNSDocument* host : DocumentsFrontToBack()) {
        auto* document = dynamic_cast<OMSPDocument*>(host->GetOMDocument());
        OVSPDocument* script = document ? document->GetQuireDocument() : nullptr;
        if (script && script->GetScript() && script->GetScript()->GetIdentity() == identity)
            return document;
    }
    return nullptr;
}
