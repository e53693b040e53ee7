#pragma once

#include "OVCommandImp.h"

#include <string>

class OVDocument;

// File > Version History... (6001) of a document, and the project window's
// View History: shows the version history window for a project. Enabled
// for a project while signed in and no request is under way.
class OVCorlanShowVersionHistoryCommand : public OVCommandImp
{
public:
    static constexpr int kCommandId = 6001;

    // The document's project; none when it is no project's local copy.
    explicit OVCorlanShowVersionHistoryCommand(OVDocument& document);
    explicit OVCorlanShowVersionHistoryCommand(const std::string& fileName);

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    std::string mFileName;
};
