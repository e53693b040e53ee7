#pragma once

#include "OVCommandImp.h"

#include <memory>

class OVFinder;
class OVTextDisplay;
class OVTextPane;

// One step of a finder from a menu or toolbar item: Next (direction 0) or
// Previous (1) Revision. The command owns its finder.
class OVFindCommand : public OVCommandImp
{
public:
    // The display is the pane's text display (none for another pane).
    OVFindCommand(OVTextPane* pane, int direction, std::unique_ptr<OVFinder> finder);
    ~OVFindCommand() override;

    // The finder's FindNext with the direction, the display and no name;
    // handled in every case.
    bool Execute() override;
    // Always enabled, a secure script's too.
    bool UpdateUI(OVCommandUIObject& item) override;

    OVTextDisplay* GetDisplay() const { return mDisplay; }
    int GetDirection() const { return mDirection; }
    OVFinder* GetFinder() const { return mFinder.get(); }

private:
    OVTextDisplay* mDisplay;
    int mDirection;
    std::unique_ptr<OVFinder> mFinder;
};
