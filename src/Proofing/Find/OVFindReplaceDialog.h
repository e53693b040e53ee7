#pragma once

#include "OVObserver.h"

#include <string>

class OVFindReplace;
class OVSPText;

// The logic of the Find tab of the Find/Replace window: Find, Replace and
// Replace All over the front document with the window's texts and options,
// and the element list kept in step with the front script. The window
// implements the abstract operations.
class OVFindReplaceDialog : public OVObserver
{
public:
    static constexpr const char* kNotFoundText = "Not found";

    // Registers for "Active Document Changed", "Pane Activated", "switch
    // panel type" and "elements changed".
    OVFindReplaceDialog();
    ~OVFindReplaceDialog() override;

    OVFindReplaceDialog(const OVFindReplaceDialog&) = delete;
    OVFindReplaceDialog& operator=(const OVFindReplaceDialog&) = delete;

    void Notify(const OVNotification& notification) override;

    // The buttons of the tab.
    void Find();
    void Replace();
    void ReplaceAll();
    // The buttons act only while a text display is active.
    void UpdateButtons();

    // The text of the front script, or null.
    static OVSPText* GetFrontScriptText();

    virtual void FillElements() = 0;
    virtual void EnableButtons(bool enable) = 0;
    // Writes the element list's flags to the front script's search set and
    // keeps the find text for the other windows.
    virtual void SaveElements() = 0;
    virtual void UpdateFindHistory() = 0;
    virtual void UpdateReplaceHistory() = 0;
    virtual std::string GetFindText() = 0;
    virtual std::string GetReplaceText() = 0;
    virtual bool GetMatchCase() = 0;
    virtual bool GetWholeWords() = 0;
    virtual bool GetFindBackwards() = 0;
    virtual OVFindReplace* GetFindReplace() = 0;
    virtual void SetResultsLabel(const std::string& text) = 0;

private:
    // Finds the next match with the window's options; the result label says
    // "Not found" unless one was selected.
    void FindWithOptions(OVFindReplace& search);
};
