#pragma once

#include <string>

class OVScript;

// Builds cast lists for one script, keeping nothing itself; made on the
// stack by whoever needs a list. It stands with the script model because the
// readers of stored scripts need it too.
class OVCastListHelper
{
public:
    // A null script makes every operation do nothing.
    explicit OVCastListHelper(OVScript* script) : mScript(script) {}

    // Older scripts kept a switch for a generated cast list and the name of
    // the element that held it. Without the switch the "Cast List"
    // paragraphs become "General"; with it, the named element's paragraphs
    // become "Cast List" (after the old "Cast List" ones become "General"),
    // unless the named element is "Cast List" itself.
    void ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName) const;

private:
    OVScript* mScript;
};
