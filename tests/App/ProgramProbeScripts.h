#pragma once

// The script behind a document that a probe opened through the program.

#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

// The script document, null for a document of another kind.
inline OVSPDocument* ProbeScriptDocument(const OMNSDocument* document)
{
    auto* script = document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
    return script ? script->GetQuireDocument() : nullptr;
}

// The script's text, null for a document of another kind.
inline OVSPText* ProbeScriptText(const OMNSDocument* document)
{
    OVSPDocument* script = ProbeScriptDocument(document);
    return script ? script->GetSPText() : nullptr;
}
