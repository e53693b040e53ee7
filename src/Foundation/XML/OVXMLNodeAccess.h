#pragma once

#include <boost/noncopyable.hpp>

#include <string>

class OVXML;

// Keeps a cursor's visit to an element inside one scope: when told to, it
// takes the cursor back to the parent at the end of the scope, however the
// scope ends.
class OVXMLNodeAccess : private boost::noncopyable
{
public:
    OVXMLNodeAccess(OVXML& xml, bool goToParent);
    virtual ~OVXMLNodeAccess();

    void AddText(const std::string& text);
    void SetAttribute(const std::string& name, const std::string& value);
    void SetIntAttribute(const std::string& name, int value);

protected:
    OVXML& mXML;
    bool mGoToParent;
};
