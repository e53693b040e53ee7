#pragma once

#include "OVCommandImp.h"

#include <string>

class OVDocument;

// The File menu's Revert: after the user confirms, the document is replaced
// by the state saved in its file. Offered for a changed document that has a
// file.
class OVRevertCommand : public OVCommandImp
{
public:
    // The document may be null; the command then does nothing.
    explicit OVRevertCommand(OVDocument* document);

    // False without a document; otherwise true, whatever the user chose.
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    // The question asked before reverting the document of that title.
    static std::string GetQuestion(const std::string& title);

private:
    OVDocument* mDocument;
};
