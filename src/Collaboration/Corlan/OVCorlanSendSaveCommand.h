#pragma once

#include "OVCorlanSendCommand.h"

#include <memory>
#include <string>

class OVCorlanSavingDocumentSuccessMessage;
class OVQuireDocument;

// The request that sends a saved project document as a new version with a
// comment and a draft name. A "yes" brings the file's record in line with
// the server (version, draft name, not modified), retitles the open window
// and announces the save with the row's new values.
class OVCorlanSendSaveCommand : public OVCorlanSendCommand
{
public:
    // The document is written at once; it need not outlive the command.
    OVCorlanSendSaveCommand(OVQuireDocument& document, const std::string& versionComment,
                            const std::string& draftName);
    ~OVCorlanSendSaveCommand() override;

    // A document that could not be written is not sent: "Could not save
    // project on server" at once.
    void Execute() override;

protected:
    OVCorlanData CreateRequest() override;
    void HandleResponse() override;
    void OnCannotConnect() override;
    void PostCommandComplete() override;

private:
    std::string mFileName;
    std::string mBody;
    bool mWritten = false;
    std::string mVersionComment;
    std::string mDraftName;
    std::unique_ptr<OVCorlanSavingDocumentSuccessMessage> mSuccessMessage;
};

// Makes and sends the request; it belongs to itself.
void SendSave(OVQuireDocument& document, const std::string& versionComment,
              const std::string& draftName);
