#include "OVXMLNewNode.h"

#include "OVXML.h"

OVXMLNewNode::OVXMLNewNode(OVXML& xml, const std::string& name) : OVXMLNodeAccess(xml, true)
{
    const OVXMLNode parent = xml.GetCurrentNode();
    try {
        xml.CreateChild(name);
    } catch (...) {
        // The cursor may not have moved; going up from it would overshoot.
        mGoToParent = false;
        xml.SetCurrentNode(parent);
        throw;
    }
}

OVXMLNewNode::~OVXMLNewNode() = default;
