/*
 * Adds tab stops to what the base paragraph writer produces: the base writes its children first,
 * then the tab stops found over the paragraph's range follow.
 */
#include "OVXMLTextParagraphNodeWriter.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVXMLTabStopsNodeWriter.h"

#include <vector>

OVXMLTextParagraphNodeWriter::OVXMLTextParagraphNodeWriter(OVQuireText* text,
                                                           const OVGenericRange<int>& range,
                                                           OVXML* xml)
    : OVXMLParagraphNodeWriter(xml, range), mText(text)
{}

OVXMLTextParagraphNodeWriter::~OVXMLTextParagraphNodeWriter() = default;

void OVXMLTextParagraphNodeWriter::WriteChildren()
{
    OVXMLParagraphNodeWriter::WriteChildren();
    // The tab stops writer keeps only this vector's address, so the local has to outlive the Write
    // call.
    const std::vector<OVTabstop> tabs = mText->GetTabstops(OVRangeSpec(GetRange()));
    if (!tabs.empty())
        OVXMLTabStopsNodeWriter(&GetXML(), &tabs).Write();
}
