/*
 * Reads the text and attributes of a named child that the base class initialiser tries to enter.
 */
#include "OVXMLReadNode.h"

#include "OVXML.h"
#include "XMLTextConversion.h"

// Without such a child the cursor stays put and the getters read that node instead, so ask Exists
// first.
OVXMLReadNode::OVXMLReadNode(OVXML& xml, const std::string& name)
    : OVXMLNodeAccess(xml, xml.GoToChild(name))
{}

OVXMLReadNode::~OVXMLReadNode() = default;

std::string OVXMLReadNode::GetText() const
{
    return mXML.GetText();
}

std::string OVXMLReadNode::GetAttribute(const std::string& name) const
{
    return mXML.GetAttribute(name);
}

int OVXMLReadNode::GetIntText() const
{
    int value = -1;
    ParseXMLInt(mXML.GetText(), value);
    return value;
}
