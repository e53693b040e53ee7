#pragma once

#include "OVCommandImp.h"

// File > Open Orvane Connect Project... (item 6004): shows the project
// window, offering sign-in first; disabled while any request is under way.
class OVOpenCorlanProjectCommand : public OVCommandImp
{
public:
    static constexpr int kCommandId = 6004;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
