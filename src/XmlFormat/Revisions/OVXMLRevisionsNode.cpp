/*
 * Saves a revision manager's sets and display settings as one element and restores them from it.
 * Writing puts the settings on the element as attributes, then adds a child for each set. Reading
 * runs the other way round: the sets are rebuilt first and the settings applied after them,
 * because the active set is stored by ID and has to be looked up among the sets just read.
 */
#include "OVXMLRevisionsNode.h"

#include "OVNumberText.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLRevisionDefinitionCollectionNodeReader.h"
#include "XMLRevisionNames.h"
#include "XMLValueCodecs.h"

#include <cstdint>
#include <string>

namespace {

const std::string kRevisions = "Revisions";
const std::string kRevisionMode = "RevisionMode";
const std::string kShowPageColor = "ShowPageColor";
const std::string kActiveSet = "ActiveSet";
const std::string kLocation = "Location";
const std::string kShowAllSets = "ShowAllSets";
const std::string kShowAllMarks = "ShowAllMarks";
const std::string kRevisionsShown = "RevisionsShown";

const std::string kShownActive = "Active";
const std::string kShownLast = "Last";
const std::string kShownAll = "All";

// 7.75 inches.
constexpr int kDefaultLocation = 558;

// A stored value outside the three follows the show-all flags, as reading
// would derive it.
std::string ShownToString(const OVRevisionMgr& manager)
{
    // With a value outside the three, show-all-marks alone is enough to give "All"; with both
    // flags off the result is "Active".
    switch (manager.GetRevisionShown()) {
    case OVRevisionMgr::kShowAll:
        return kShownAll;
    case OVRevisionMgr::kShowPageRevision:
        return kShownLast;
    case OVRevisionMgr::kShowActive:
        return kShownActive;
    default:
        return manager.GetShowAllRevisions() || manager.GetShowAllRevisionMarks() ? kShownAll
                                                                                  : kShownActive;
    }
}

} // namespace

OVXMLRevisionsNode::OVXMLRevisionsNode(OVXML* xml, OVRevisionMgr* manager)
    : mXML(xml), mManager(manager)
{}

void OVXMLRevisionsNode::Write()
{
    OVXMLNewNode node(*mXML, kRevisions);
    node.SetAttribute(kRevisionMode, BoolToString(mManager->GetRevisionMode()));
    node.SetAttribute(kShowPageColor, BoolToString(mManager->GetShowRevisionPageColor()));
    // The ID is written, not the index, because an index could shift when reading passes over a
    // set. This call must stay ahead of the loop below: the default set it may create is then
    // among those written.
    node.SetIntAttribute(kActiveSet, mManager->GetRevisionID(mManager->GetActiveRevisionIndex()));
    // Held in points, written in inches: 558 points become 7.75, as 558 / 72.
    node.SetAttribute(kLocation, PointsToInchesText(mManager->GetRevisionPosition()));
    node.SetAttribute(kShowAllSets, BoolToString(mManager->GetShowAllRevisions()));
    node.SetAttribute(kShowAllMarks, BoolToString(mManager->GetShowAllRevisionMarks()));
    node.SetAttribute(kRevisionsShown, ShownToString(*mManager));

    for (const OVRevisionObject& revision : mManager->GetRevisions()) {
        OVXMLNewNode set(*mXML, kRevisionElement);
        set.SetIntAttribute(kRevisionIDAttribute, revision.GetID());
        set.SetAttribute(kRevisionNameAttribute, revision.GetName());
        set.SetAttribute(kRevisionPageColorAttribute, ColorToString(revision.GetPageColor()));
        set.SetAttribute(kRevisionColorAttribute, ColorToString(revision.GetColor()));
        set.SetAttribute(kRevisionStyleAttribute, StyleToString(revision.GetStyle()));
        set.SetAttribute(kRevisionMarkAttribute, revision.GetMark());
        set.SetAttribute(kRevisionFullAttribute, BoolToString(revision.GetFullRevision()));
    }
}

void OVXMLRevisionsNode::Read()
{
    const OVXMLReadNode node(*mXML, kRevisions);
    if (!node.Exists())
        return;
    {
        // Making the reader empties the manager's sets, so it must come after the check that the
        // element exists; made earlier, it would lose the sets of a manager whose file has no
        // "Revisions".
        OVXMLRevisionDefinitionCollectionNodeReader reader(mXML, mManager);
        reader.ReadAll(kRevisionElement);
    }
    // Relies on the node above still being alive: the cursor is then on "Revisions", whose
    // attributes are read here.
    ReadSettings();
}

void OVXMLRevisionsNode::ReadSettings()
{
    const OVXML& xml = *mXML;
    // Both flags are kept in locals because they also choose the shown mode further down.
    const bool showAllSets = StringToBool(xml.GetAttribute(kShowAllSets), false);
    mManager->SetShowAllRevisions(showAllSets);
    const bool showAllMarks = StringToBool(xml.GetAttribute(kShowAllMarks), false);
    mManager->SetShowAllRevisionMarks(showAllMarks);

    const std::string shown = xml.GetAttribute(kRevisionsShown);
    // A known word wins over the flags: "Last" gives the page revision even with both flags on.
    // With the word missing or unknown, one flag is enough for show-all, and neither means active
    // only.
    if (shown == kShownActive)
        mManager->SetRevisionShown(OVRevisionMgr::kShowActive);
    else if (shown == kShownLast)
        mManager->SetRevisionShown(OVRevisionMgr::kShowPageRevision);
    else if (shown == kShownAll || showAllSets || showAllMarks)
        mManager->SetRevisionShown(OVRevisionMgr::kShowAll);
    else
        mManager->SetRevisionShown(OVRevisionMgr::kShowActive);

    // The mode is also the default for the page colour, so a file without "ShowPageColor" shows
    // page colours exactly when its revision mode is on.
    const bool revisionMode = StringToBool(xml.GetAttribute(kRevisionMode), false);
    mManager->SetRevisionMode(revisionMode);
    mManager->SetShowRevisionPageColor(
        StringToBool(xml.GetAttribute(kShowPageColor), revisionMode));

    // An ID that matches no set comes back as a negative index and falls back to the first
    // position.
    const std::int32_t active = mManager->FindRevisionIndex(xml.GetIntAttribute(kActiveSet));
    mManager->SetActiveRevision(active < 0 ? 0 : active);

    // The default is set again on failure because a negative length can parse well and overwrite
    // it. Zero is accepted.
    int location = kDefaultLocation;
    if (!ParseLengthToPoints(xml.GetAttribute(kLocation), location) || location < 0)
        location = kDefaultLocation;
    mManager->SetRevisionPosition(location);
}
