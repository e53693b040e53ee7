#pragma once

#include "OVNullXMLNodeReader.h"

#include <string>

class OVQuireText;

// Reads a "DynamicLabel": appends the field its "Type" names to the end of
// the text. A name that is no field's adds nothing. Like every null reader
// it counts nothing.
class OVXMLDynamicLabelNodeReader : public OVNullXMLNodeReader
{
public:
    // The text is borrowed from the factory.
    OVXMLDynamicLabelNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text);
    ~OVXMLDynamicLabelNodeReader() override;

protected:
    void ReadAttributes() override;
    void Apply() override;

private:
    OVQuireText* mText;
    std::string mLabel;
};
