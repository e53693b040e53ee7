#pragma once

#include <string>

class OVQuireDocument;

// The add sheet's flow: the title proposed from the document's file, Add
// checking the title and the name before the request goes out. The
// platform's sheet supplies the controls.
class OVCorlanAddDialog
{
public:
    explicit OVCorlanAddDialog(OVQuireDocument& document);
    virtual ~OVCorlanAddDialog();

    OVCorlanAddDialog(const OVCorlanAddDialog&) = delete;
    OVCorlanAddDialog& operator=(const OVCorlanAddDialog&) = delete;

    // Shows the sheet on the document's window and returns at once.
    virtual void ShowSheet() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual std::string GetTitle() const = 0;
    virtual std::string GetDraftName() const = 0;
    virtual std::string GetComment() const = 0;
    virtual void FocusTitle() = 0;
    virtual void SetDraftName(const std::string& draftName) = 0;
    virtual void SetComment(const std::string& comment) = 0;

    OVQuireDocument& GetDocument() const { return mDocument; }

    // The document's file name (its title without a file) cut before its
    // last ".", in the title field, which takes the focus.
    void Prepare();
    // Add: an empty title, or one holding any of * : . " < ? > \ | /, is
    // refused with "Invalid Project Title"; a name the server lists or the
    // Corlan folder holds, with "File already exists"; the focus then goes
    // back to the title. Otherwise the request goes out and the answer is
    // true: the sheet closes.
    bool Add();

    static bool IsTitleInvalid(const std::string& title);

private:
    OVQuireDocument& mDocument;
};
