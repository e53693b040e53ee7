/*
 * Builds a rich-text document in a fixed order: the base, then the cross-platform document, then,
 * given a host, the window, which therefore finds the document already set.
 */
#include "OMRTDocument.h"

#include "OMRTWindow.h"
#include "OVRTDocument.h"

OMRTDocument::OMRTDocument()
{
    auto* document = new OVRTDocument(this);
    SetDocument(document);
}

OMRTDocument::OMRTDocument(OMDocumentHost* host) : OMQuireDocument(host)
{
    auto* document = new OVRTDocument(this);
    SetDocument(document);
    SetWindow(new OMRTWindow(this));
}

OMRTDocument::~OMRTDocument()
{
    if (OVRTDocument* document = GetQuireDocument())
        document->ResetSpellMgr();
}

int OMRTDocument::GetFileTypeCode()
{
    return kTextFileType;
}

// The narrower return type still overrides the base's lookup, so base code calls this one.
OVRTDocument* OMRTDocument::GetQuireDocument() const
{
    return dynamic_cast<OVRTDocument*>(GetDocument());
}

OMRTWindow* OMRTDocument::GetRTWindow() const
{
    return dynamic_cast<OMRTWindow*>(GetMacWindow());
}
