#pragma once

#include "OVXMLNodeAccess.h"

#include <string>

// Creates the named child of the cursor's node and stands on it for one
// scope; at the end of the scope the cursor is back on the parent, also when
// the child could not be made.
class OVXMLNewNode : public OVXMLNodeAccess
{
public:
    OVXMLNewNode(OVXML& xml, const std::string& name);
    ~OVXMLNewNode() override;
};
