#pragma once

#include "OMDocumentWindowController.h"
#include "OMResponder.h"

class OMDocument;
class OMUndoManager;
class OVQuireDocument;
class QEvent;

// Base of the top-level widgets of windows that show one text document.
// Undo and Redo in the window reach the document's undo manager; becoming
// the active window tells the document, and entering full screen is
// reported.
class OMQuireWindowController : public OMDocumentWindowController, public OMResponder
{
public:
    // The document may be null; it is not owned.
    explicit OMQuireWindowController(OMDocument* document, QWidget* parent = nullptr);
    ~OMQuireWindowController() override;

    void ResetMacDocument(OMDocument* document) { mDocument = document; }
    OMDocument* GetMacDocument() const { return mDocument; }
    // The document's text document; null for another kind of document.
    OVQuireDocument* GetQuireDocument() const;

    // Takes no action of its own: it only lends the chain its undo manager.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // The document's undo manager; null without a document.
    OMUndoManager* GetUndoManager() const override;

protected:
    // Becoming the active window: the document's WindowBecameMain, then the
    // base's notices. Entering full screen reports "Enter Full Screen".
    void changeEvent(QEvent* event) override;

private:
    OMDocument* mDocument;
};
