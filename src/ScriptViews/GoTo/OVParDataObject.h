#pragma once

#include "OVNameObject.h"

#include <cstdint>
#include <string>

// One paragraph string collected from a script text: the string (the
// bookmark, header label or scene number) as the name, and the start of the
// paragraph that carries it.
class OVParDataObject : public OVNameObject
{
public:
    OVParDataObject() = default;
    OVParDataObject(const std::string& name, std::int32_t paragraphStart);
    ~OVParDataObject() override;

    OVParDataObject(const OVParDataObject&) = default;
    OVParDataObject& operator=(const OVParDataObject&) = default;

    std::int32_t mParagraphStart = -1;
};
