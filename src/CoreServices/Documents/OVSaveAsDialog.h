#pragma once

#include <string>
#include <vector>

class OVDocument;
class OVFileSpec;
class OVSaveAsFormat;

// Lets the user pick a file and one of several formats of a document, then
// has the chosen format write the document there. The descriptions and
// extensions are parallel lists, one entry per format, in the order offered.
// The platform supplies the panel and the run.
class OVSaveAsDialog
{
public:
    // An empty name proposes the document's title.
    OVSaveAsDialog(OVDocument* document, std::vector<std::string> descriptions,
                   std::vector<std::string> extensions, std::string title, std::string name);
    virtual ~OVSaveAsDialog();

    OVSaveAsDialog(const OVSaveAsDialog&) = delete;
    OVSaveAsDialog& operator=(const OVSaveAsDialog&) = delete;

    // Runs the panel; on OK the format of the chosen description writes the
    // document to the chosen file, passing the copy-only flag on. False when
    // the user cancelled or nothing was written.
    virtual bool DoModal(bool copyOnly) = 0;
    // The description of the format chosen in the panel.
    virtual std::string GetFileFormat() const = 0;

    OVDocument* GetDocument() const { return mDocument; }
    const std::vector<std::string>& GetDescriptions() const { return mDescriptions; }
    const std::vector<std::string>& GetExtensions() const { return mExtensions; }
    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetName() const { return mName; }

    // The document's format of that description among its native, save-as
    // and export formats, in that order; kNullSaveAsFormat when none has it.
    static OVSaveAsFormat FindFormat(OVDocument& document, const std::string& description);

protected:
    // Writes the document to the file in the format of the description;
    // throws when it cannot.
    virtual void Save(const OVFileSpec& file, const std::string& description, bool copyOnly) = 0;

private:
    OVDocument* mDocument;
    std::vector<std::string> mDescriptions;
    std::vector<std::string> mExtensions;
    std::string mTitle;
    std::string mName;
};
