#pragma once

#include <memory>

class OVCommandImp;
class OVCommandUIObject;

// A command as it travels from a factory to the caller; copies share the
// command. An empty command is what factories return for ids they do not
// know, and it answers false to everything.
class OVCommand
{
public:
    OVCommand() = default;
    // Takes ownership of the command, which may be null.
    explicit OVCommand(OVCommandImp* command);

    bool IsValid() const;
    bool Execute() const;
    bool UpdateUI(OVCommandUIObject& item) const;

private:
    std::shared_ptr<OVCommandImp> mCommand;
};
