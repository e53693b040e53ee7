#pragma once

#include <string>

// What is shown before a file of an older format is opened. This plain one
// shows nothing and counts as silenced; the versions 5 to 7 document's
// window derives from it.
class OVImportOvrFormatPrompt
{
public:
    OVImportOvrFormatPrompt() = default;
    virtual ~OVImportOvrFormatPrompt();

    OVImportOvrFormatPrompt(const OVImportOvrFormatPrompt&) = delete;
    OVImportOvrFormatPrompt& operator=(const OVImportOvrFormatPrompt&) = delete;

    // Shows the prompt, modally. It informs only: the opening goes on.
    virtual void Run();
    // Whether the user asked not to see it again.
    virtual bool IsSuppressed() const;

    // The name the message gives the document; empty until set.
    const std::string& GetDocumentName() const { return mDocumentName; }
    void SetDocumentName(const std::string& name) { mDocumentName = name; }

    // The older file's own extension ("ovr" until set; "ovt" for a
    // template), which the message names with the format to export it in.
    const std::string& GetFileExtension() const { return mFileExtension; }
    void SetFileExtension(const std::string& extension) { mFileExtension = extension; }

    // The message about the versions 5 to 7 document of the name: that
    // saving makes a file of the current format, and how to stay compatible
    // (File > Export... in its own format). Its two paragraphs are parted by
    // two carriage returns.
    std::string GetMessage() const;

private:
    std::string mDocumentName;
    std::string mFileExtension = "ovr";
};
