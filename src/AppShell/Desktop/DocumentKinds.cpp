/*
 * Narrows a controller's document to the kind asked for, by dynamic casts on the platform document
 * it holds. The script and text lookups build on the quire lookup; a dynamic_cast of null gives
 * null, so a missing document passes through them without a check of their own.
 */
#include "DocumentKinds.h"

#include "OMDocument.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OVQuireDocument.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"

OVQuireDocument* GetOVQuireDocument(const OMNSDocument& document)
{
    OMDocument* platform = document.GetOMDocument();
    return platform ? dynamic_cast<OVQuireDocument*>(platform->GetDocument()) : nullptr;
}

OVSPDocument* GetOVSPDocument(const OMNSDocument& document)
{
    return dynamic_cast<OVSPDocument*>(GetOVQuireDocument(document));
}

OVRTDocument* GetOVRTDocument(const OMNSDocument& document)
{
    return dynamic_cast<OVRTDocument*>(GetOVQuireDocument(document));
}

OMSPDocument* GetOMSPDocument(const OMNSDocument& document)
{
    return dynamic_cast<OMSPDocument*>(document.GetOMDocument());
}

OMSPWindow* GetOMSPWindow(const OMNSDocument& document)
{
    OMDocument* platform = document.GetOMDocument();
    return platform ? dynamic_cast<OMSPWindow*>(platform->GetMacWindow()) : nullptr;
}
