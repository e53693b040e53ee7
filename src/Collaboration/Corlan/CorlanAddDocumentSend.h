#pragma once

#include "OVCorlanSendCommand.h"

#include <memory>
#include <string>

class OVDocClosePreventer;
class OVQuireDocument;

// The request that adds the document as a new project: its XML goes to the
// server with the file name, draft name and comment; on "yes" the document
// moves into the Corlan folder under the file name, its record takes the
// project's file id, version and draft, and its window the draft's name. A
// refusal tells the writer the name is taken and brings the sheet back.
// While it runs the document cannot close.
class CorlanAddDocumentSend : public OVCorlanSendCommand
{
public:
    // The file name is the project's title followed by ".ovx".
    CorlanAddDocumentSend(OVQuireDocument* document, const std::string& fileName,
                          const std::string& draftName, const std::string& versionComment);
    ~CorlanAddDocumentSend() override;

    // The document's XML is written before anything goes out: a document
    // that cannot be written is told as a failed save and nothing is sent
    // (the command is then gone).
    void Execute() override;

    // The project's name: the file name cut before its last "." (whole
    // without one).
    static std::string ProjectName(const std::string& fileName);
    // The manager lists a project of the file name, or the Corlan folder
    // holds a file of it, which the move would overwrite.
    static bool IsNameTaken(const std::string& fileName);
    // "File already exists", critical, with no parent window.
    static void TellFileExists();

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    // After a refusal: "File already exists", then the sheet again.
    void DidComplete() override;

    virtual void ShowAddedMessage();
    virtual void ShowFileExistsMessage();
    virtual void ReopenAddDialog();

private:
    // Saves the document as the file of the Corlan folder and deletes its
    // earlier file; false, with the writer told and the earlier file kept,
    // when the new file could not be written.
    bool MoveIntoCorlanFolder();
    // The document has not gone since the request was made.
    bool IsDocumentOpen() const;
    void StoreProjectRecord();

    OVQuireDocument* mDocument;
    std::string mFileName;
    std::string mDraftName;
    std::string mVersionComment;
    std::string mXML;
    std::shared_ptr<OVDocClosePreventer> mClosePreventer;
    // An error that is not a refusal of the name: no "File already exists",
    // no sheet.
    bool mFailedLocally = false;
};
