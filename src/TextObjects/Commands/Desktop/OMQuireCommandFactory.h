#pragma once

#include "OVQuireCommandFactory.h"

// The installed command factory: the zoom pop-up's percent (140), the Font
// menu's name (50001), the size menu's size (50011) and the space-before
// menu's count (50051) as commands on the pane's text; any other id a
// command that handles nothing.
class OMQuireCommandFactory : public OVQuireCommandFactory
{
public:
    OMQuireCommandFactory() = default;
    ~OMQuireCommandFactory() override;

    OVCommandImp* CreateCommand(int commandId, OVTextDisplay* display,
                                const std::string& value) override;

    // Installs one as the factory unless one is installed; Remove deletes
    // the installed factory.
    static void Install();
    static void Remove();
};
