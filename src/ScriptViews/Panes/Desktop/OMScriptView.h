#pragma once

#include "OMTextView.h"
#include "OVSPCommandHndlr.h"

#include <memory>

class OVAutoSpellChecker;
class OVSPDocument;
class OVSPText;

// The pane of a script window that shows the script text. It checks the
// spelling as the writer types, ignoring missing capitals inside
// parentheticals, and keeps its selection in step when the other pane undoes.
class OMScriptView : public OMTextView, public OVSPCommandHndlr
{
public:
    // Installs the automatic spell checker on the text pane and registers
    // its spell manager with the script document.
    OMScriptView(OMQuireTextViewController* controller, OMDocument* document);
    // Removes the spell checker; completes or dismisses Scribefill.
    ~OMScriptView() override;

    std::int16_t GetPanelType() const override { return kScriptPanel; }
    bool IsRichTextView() const override { return false; }
    // Also "Selection Changed" from the display pane and "Undo Occurred"
    // from the script text.
    void StartObserving() override;
    // Ignored while hidden; "Undo Occurred" while inactive re-syncs the
    // selection.
    void Notify(const OVNotification& notification) override;
    // Only from another script view: its scroll position.
    void CopyStateFrom(OMView* pane) override;
    void LayoutChanged() override;

    // The script document, as the command handler's document.
    OVDocument* GetDocument() override;
    OVSPDocument* GetSPDocument() const;
    // The text as a script text, or null.
    OVSPText* GetSPText() const;

private:
    std::shared_ptr<OVAutoSpellChecker> mSpellChecker;
};
