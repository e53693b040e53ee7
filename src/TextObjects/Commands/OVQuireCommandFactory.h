#pragma once

#include "OVAbstractSingleton.h"

#include <string>

class OVCommandImp;
class OVTextDisplay;

// Makes the commands of the menus whose items carry a value in their title
// (a zoom percent, a font name, a size, a count of lines) for one pane.
// The platform installs its factory at start-up.
class OVQuireCommandFactory : public OVAbstractSingleton<OVQuireCommandFactory>
{
public:
    static constexpr int kZoomCommand = 140;
    static constexpr int kFontCommand = 50001;
    static constexpr int kSizeCommand = 50011;
    static constexpr int kSpaceBeforeCommand = 50051;

    OVQuireCommandFactory() = default;
    ~OVQuireCommandFactory() override;

    OVQuireCommandFactory(const OVQuireCommandFactory&) = delete;
    OVQuireCommandFactory& operator=(const OVQuireCommandFactory&) = delete;

    // A new command the caller owns; never null.
    virtual OVCommandImp* CreateCommand(int commandId, OVTextDisplay* display,
                                        const std::string& value) = 0;
};
