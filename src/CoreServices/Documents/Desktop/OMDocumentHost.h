#pragma once

#include <string>

// The platform's document object that an OMDocument belongs to: the document
// controller's document, which tracks the changes, knows the file and runs
// the save panels. It owns its OMDocument; the OMDocument only points back.
// The document controller's document class implements this.
class OMDocumentHost
{
public:
    OMDocumentHost() = default;
    virtual ~OMDocumentHost() = default;

    OMDocumentHost(const OMDocumentHost&) = delete;
    OMDocumentHost& operator=(const OMDocumentHost&) = delete;

    // True counts one change, false clears the changes (after a save).
    virtual void UpdateChangeCount(bool changeDone) = 0;
    // Whether the document has unsaved changes.
    virtual bool IsDocumentEdited() const = 0;
    // The user's Save: writes the file, asking for one when there is none.
    virtual void SaveDocument() = 0;
    // Saves the document to the path in the given type as Save As does: the
    // document takes the path as its file. Answers whether the file was
    // written.
    virtual bool SaveToPath(const std::string& path, const std::string& typeName) = 0;
    // The user's Save As, with the save panel.
    virtual void SaveDocumentAs() = 0;
    // The path of the document's file; empty when it has none.
    virtual std::string GetFilePath() const = 0;
    // The name the document shows in its window and menus.
    virtual std::string GetDisplayName() const = 0;
    // Closes the document; it deletes its OMDocument as it goes.
    virtual void CloseDocument() = 0;
};
