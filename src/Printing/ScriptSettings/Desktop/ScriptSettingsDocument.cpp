/*
 * Leads from a text through its script's identity to the open document, then to that document's
 * window or dirty flag.
 */
#include "ScriptSettingsDocument.h"

#include "FindScriptDocument.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"

OMSPDocument* ScriptDocumentOfText(OVSPText* text)
{
    // The cast also yields null for a script that is not an OVScript, which ends the search.
    auto* script = text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
    return script ? FindScriptDocument(script->GetIdentity()) : nullptr;
}

QWidget* ScriptWindowOf(OMSPDocument* document)
{
    OMSPWindow* window = document ? document->GetSPWindow() : nullptr;
    return window ? window->GetNSWindow() : nullptr;
}

void MarkScriptDocumentChanged(OMSPDocument* document)
{
    if (OVSPDocument* script = document ? document->GetQuireDocument() : nullptr)
        script->SetDirty(true);
}
