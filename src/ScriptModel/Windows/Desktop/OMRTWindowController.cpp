/*
 * Sets up a rich-text window's widget, holding the document by a plain pointer it does not own.
 */
#include "OMRTWindowController.h"

OMRTWindowController::OMRTWindowController(OMDocument* document, QWidget* parent)
    : OMDocumentWindowController(parent), mDocument(document)
{
    setObjectName("TextWindow");
}

OMRTWindowController::~OMRTWindowController() = default;
