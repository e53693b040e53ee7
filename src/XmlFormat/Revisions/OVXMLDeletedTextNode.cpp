/*
 * Saves the manager's deletion places as child elements and loads them back. Write follows the
 * order the manager holds them in, while Read leaves parsing and filtering to a collection reader
 * that exists for that one call.
 */
#include "OVXMLDeletedTextNode.h"

#include "OVDeletionMgr.h"
#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLDeletedTextCollectionNodeReader.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <string>

namespace {

const std::string kDeletedText = "DeletedText";
const std::string kDeletedTextLocation = "DeletedTextLocation";
const std::string kDeletionRevisionID = "RevisionID";
const std::string kDeletionOffset = "Offset";

} // namespace

OVXMLDeletedTextNode::OVXMLDeletedTextNode(OVXML* xml, OVDeletionMgr* manager)
    : mXML(xml), mManager(manager)
{}

void OVXMLDeletedTextNode::Write()
{
    if (mManager->GetDeletionRuns().empty())
        return;
    const OVXMLNewNode node(*mXML, kDeletedText);
    for (const OVDeletionRun& run : mManager->GetDeletionRuns()) {
        OVXMLNewNode location(*mXML, kDeletedTextLocation);
        location.SetAttribute(kDeletionRevisionID, IntToString(run.GetRevisionID()));
        location.SetAttribute(kDeletionOffset, IntToString(run.GetOffset()));
    }
}

void OVXMLDeletedTextNode::Read(int maxOffset)
{
    const OVXMLReadNode node(*mXML, kDeletedText);
    // This return has to come before the reader is made, because the reader's constructor already
    // clears the manager's places.
    if (!node.Exists())
        return;
    OVXMLDeletedTextCollectionNodeReader reader(mXML, mManager, maxOffset);
    reader.ReadAll(kDeletedTextLocation);
    // Until this call the places sit in the reader alone; without it the manager would be left
    // empty.
    reader.Finish();
}
