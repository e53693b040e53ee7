#include "OVXMLTabStopsNodeReader.h"

#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVXMLTabStopCollectionNodeReader.h"
#include "XMLTabStopKinds.h"

#include <vector>

OVXMLTabStopsNodeReader::OVXMLTabStopsNodeReader(OVXMLText* factory, OVXML* xml, OVQuireText* text)
    : OVXMLNodeReader(factory, xml), mText(text)
{}

OVXMLTabStopsNodeReader::~OVXMLTabStopsNodeReader() = default;

void OVXMLTabStopsNodeReader::ReadContent()
{
    std::vector<OVTabstop> tabs;
    OVXMLTabStopCollectionNodeReader(&GetXML(), &tabs).ReadAll(kTabstopElement);
    // The end of the text rather than the selection: wherever the selection
    // was left, the paragraph being read is the last one.
    const std::int32_t end = mText->GetTextLength();
    for (const OVTabstop& tab : tabs)
        mText->SetTabstop(tab, OVRangeSpec(end, end));
}
