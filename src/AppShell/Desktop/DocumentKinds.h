#pragma once

class OMNSDocument;
class OMSPDocument;
class OMSPWindow;
class OVQuireDocument;
class OVRTDocument;
class OVSPDocument;

// Typed access to the document behind a document of the controller; each
// answers null when the document is not of the asked kind (or has none).
OVQuireDocument* GetOVQuireDocument(const OMNSDocument& document);
OVSPDocument* GetOVSPDocument(const OMNSDocument& document);
OVRTDocument* GetOVRTDocument(const OMNSDocument& document);
OMSPDocument* GetOMSPDocument(const OMNSDocument& document);
OMSPWindow* GetOMSPWindow(const OMNSDocument& document);
