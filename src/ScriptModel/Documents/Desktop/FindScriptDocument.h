#pragma once

class OMSPDocument;

// The first script document of the document controller, front to back,
// whose script has the identity (OVIdentityObject::GetIdentity); null when
// none has. Front to back: the document of the active window, then the
// others from the most recently opened.
OMSPDocument* FindScriptDocument(const void* identity);
