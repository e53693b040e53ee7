/*
 * Forwards writes to a borrowed cursor and ends the visit in its destructor.
 */
#include "OVXMLNodeAccess.h"

#include "OVXML.h"

OVXMLNodeAccess::OVXMLNodeAccess(OVXML& xml, bool goToParent) : mXML(xml), mGoToParent(goToParent)
{}

OVXMLNodeAccess::~OVXMLNodeAccess()
{
    // Goes up from wherever the cursor then stands, so the scope must leave it on the entered
    // node.
    if (mGoToParent)
        mXML.GoToParent();
}

void OVXMLNodeAccess::AddText(const std::string& text)
{
    mXML.AddText(text);
}

void OVXMLNodeAccess::SetAttribute(const std::string& name, const std::string& value)
{
    mXML.SetAttribute(name, value);
}

void OVXMLNodeAccess::SetIntAttribute(const std::string& name, int value)
{
    mXML.SetIntAttribute(name, value);
}
