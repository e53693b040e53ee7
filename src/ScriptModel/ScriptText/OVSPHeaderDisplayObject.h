#pragma once

#include "OVHeaderDisplayObject.h"

#include <cstdint>
#include <string>

class OVSPText;

// A header or footer field of a script: besides the page label and the
// date, the scene number and the paragraph label in force at the top of the
// page, the active revision set's name and the name of the set the page
// shows. It belongs to the page set-up but stands here, with the script
// text that makes it.
class OVSPHeaderDisplayObject : public OVHeaderDisplayObject
{
public:
    OVSPHeaderDisplayObject(std::int32_t fieldKind, OVSPText* text);
    ~OVSPHeaderDisplayObject() override;

    // Empty where the page has no such value.
    std::string GetText(std::int32_t pageIndex) override;

private:
    OVSPText* mSPText;
};
