/*
 * Writes one child element per tab stop, turning whole points into inches text and the kind number
 * into its name.
 */
#include "OVXMLTabStopsNodeWriter.h"

#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "XMLTabStopKinds.h"

namespace {

const std::string kWrittenTabPosition = "Position";
const std::string kWrittenTabType = "Type";

} // namespace

OVXMLTabStopsNodeWriter::OVXMLTabStopsNodeWriter(OVXML* xml, const std::vector<OVTabstop>* tabs)
    : OVXMLNodeWriter(xml, kTabstopsElement), mTabs(tabs)
{}

OVXMLTabStopsNodeWriter::~OVXMLTabStopsNodeWriter() = default;

void OVXMLTabStopsNodeWriter::Write()
{
    OVXML& xml = GetXML();
    for (const OVTabstop& tab : *mTabs) {
        // Has to be made inside the loop: the attributes go onto the cursor's element, and each
        // pass needs its own.
        OVXMLNewNode node(xml, kTabstopElement);
        xml.SetAttribute(kWrittenTabPosition, PointsToInchesText(tab.GetPosition()));
        xml.SetAttribute(kWrittenTabType, TabStopKindToString(tab.GetType()));
    }
}
