#pragma once

#include "OVCommandImp.h"

#include <string>

// Help > Sample Outline, Sample Script, Sample Shooting Script: opens the
// sample document of the id from the program's tutorial folder.
class OVTutorialCommand : public OVCommandImp
{
public:
    static constexpr int kOutlineCommandId = 1784;
    static constexpr int kScriptCommandId = 1785;
    static constexpr int kShootingScriptCommandId = 1786;

    explicit OVTutorialCommand(int commandId) : mCommandId(commandId) {}

    // The sample's file name; "" for an id without one.
    static std::string TutorialFileName(int commandId);
    // The usage event of the id; "" for an id without one.
    static std::string TutorialUsageEvent(int commandId);

    // Opens the file when it is there, then reports the event (also when it
    // is missing). Any other id does nothing. Always handled.
    bool Execute() override;
    // Enabled, whether or not the file is there.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    int mCommandId;
};
