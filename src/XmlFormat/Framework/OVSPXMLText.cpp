#include "OVSPXMLText.h"

#include "OVNullXMLNodeReader.h"
#include "OVSPText.h"
#include "OVXMLNodeWriter.h"

// unbuilt

OVSPXMLText::OVSPXMLText(OVXML* xml, OVQuireText* text) : OVXMLText(xml, text) {}

OVSPXMLText::~OVSPXMLText() = default;

std::unique_ptr<OVXMLNodeReader> OVSPXMLText::CreateReader()
{
    return OVXMLText::CreateReader(); // unbuilt
}

std::unique_ptr<OVXMLNodeWriter> OVSPXMLText::CreateWriter(const OVGenericRange<int>& range)
{
    return OVXMLText::CreateWriter(range); // unbuilt
}

OVSPText* OVSPXMLText::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetText());
}
