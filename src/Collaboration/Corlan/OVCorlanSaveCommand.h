#pragma once

#include "OVSaveDocumentCommand.h"

#include <string>

class OVQuireDocument;

// File > Save of a document that is an online project's local copy: the file
// is saved, then sent as a new version when signed in; signed out the copy
// is marked changed ("Project saved locally") for the next sign-in.
class OVCorlanSaveCommand : public OVSaveDocumentCommand
{
public:
    explicit OVCorlanSaveCommand(OVQuireDocument* document);
    OVCorlanSaveCommand(OVQuireDocument* document, const std::string& versionComment,
                        const std::string& draftName);

    bool Execute() override;
    // Enabled for a changed document while no request runs; titled by 61595.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    std::string mVersionComment;
    std::string mDraftName;
};
