#pragma once

#include "OVCommandImp.h"

// Find (1400) and Go To (1406) of the text and script panes: they report
// their usage event and show the application's Find/Replace window on its
// Find or Go To tab. Always enabled.
class OVFindReplaceCommand : public OVCommandImp
{
public:
    static constexpr int kFindCommand = 1400;
    static constexpr int kGoToCommand = 1406;

    explicit OVFindReplaceCommand(int commandId);
    ~OVFindReplaceCommand() override;

    // False, doing nothing, for any other id.
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    int GetCommandId() const { return mCommandID; }

private:
    int mCommandID;
};
