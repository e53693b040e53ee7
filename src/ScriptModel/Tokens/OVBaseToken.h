#pragma once

#include "OVStreamObject.h"

#include <string>

// Describes one shared edit of the script text before it is made: its name
// and whether it is forwarded as a whole (the edits it causes are then not
// forwarded on their own). Subclasses add the edit's arguments.
class OVBaseToken : public OVStreamObject
{
public:
    OVBaseToken(const std::string& name, bool forward);
    OVBaseToken(const OVBaseToken&) = default;
    OVBaseToken& operator=(const OVBaseToken&) = default;
    ~OVBaseToken() override = 0;

    // The receiving side knows the name from its own dispatch, so the base
    // reads nothing back.
    void Read(OVIStream& stream) override;
    // The name as a string.
    void Write(OVOStream& stream) override;

    const std::string& GetName() const { return mName; }
    bool GetForward() const { return mForward; }

private:
    std::string mName;
    bool mForward;
};
