#pragma once

#include "OMDocumentWindowController.h"

class OMDocument;

// The top-level widget of a rich-text window: its one text pane fills it.
class OMRTWindowController : public OMDocumentWindowController
{
public:
    explicit OMRTWindowController(OMDocument* document, QWidget* parent = nullptr);
    ~OMRTWindowController() override;

    OMDocument* GetMacDocument() const { return mDocument; }

private:
    OMDocument* mDocument;
};
