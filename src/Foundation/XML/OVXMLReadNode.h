#pragma once

#include "OVXMLNodeAccess.h"

#include <string>

// Enters the named child of the cursor's node for one scope, when there is
// one; the cursor comes back to the parent at the end only if it went in.
class OVXMLReadNode : public OVXMLNodeAccess
{
public:
    OVXMLReadNode(OVXML& xml, const std::string& name);
    ~OVXMLReadNode() override;

    // Whether the child was found (and entered).
    bool Exists() const { return mGoToParent; }
    std::string GetText() const;
    std::string GetAttribute(const std::string& name) const;
    // The text as a decimal number; -1 when it is not one.
    int GetIntText() const;
};
