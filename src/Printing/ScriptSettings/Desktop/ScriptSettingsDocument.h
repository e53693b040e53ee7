#pragma once

class OMSPDocument;
class OVSPText;
class QWidget;

// The open script document whose script is the text's, null when none is;
// the settings dialogs mark it changed and hang on its window.
OMSPDocument* ScriptDocumentOfText(OVSPText* text);
// That document's window, null without one.
QWidget* ScriptWindowOf(OMSPDocument* document);
// Marks the document changed: what the dialogs change is saved with it.
void MarkScriptDocumentChanged(OMSPDocument* document);
