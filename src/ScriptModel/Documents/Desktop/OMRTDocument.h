#pragma once

#include "OMQuireDocument.h"
#include "OVRTDocument.h"

class OMRTWindow;

// The desktop half of a rich-text document: it makes the rich-text document
// and its window; saving, backups and the XML text are its base's.
class OMRTDocument : public OMQuireDocument
{
public:
    // A document of its own without a window.
    OMRTDocument();
    // Bound to the host: a new rich-text document with its window.
    explicit OMRTDocument(OMDocumentHost* host);
    // Lets go of the spell manager first.
    ~OMRTDocument() override;

    // Always 5.
    int GetFileTypeCode() override;
    OVRTDocument* GetQuireDocument() const override;

    // The window as a rich-text window, or null.
    OMRTWindow* GetRTWindow() const;

    static constexpr int kTextFileType = 5;
};
