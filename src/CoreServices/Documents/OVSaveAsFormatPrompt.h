#pragma once

// What is shown before a document is written in a format that needs a word
// to the user. The plain prompt shows nothing and counts as silenced.
class OVSaveAsFormatPrompt
{
public:
    OVSaveAsFormatPrompt() = default;
    virtual ~OVSaveAsFormatPrompt();

    OVSaveAsFormatPrompt(const OVSaveAsFormatPrompt&) = delete;
    OVSaveAsFormatPrompt& operator=(const OVSaveAsFormatPrompt&) = delete;

    // Shows the prompt, modally. It informs only: it cannot stop the save.
    virtual void Run();
    // Whether the user asked not to see it again.
    virtual bool IsSuppressed() const;
};
