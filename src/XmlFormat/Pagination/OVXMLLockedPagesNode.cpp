#include "OVXMLLockedPagesNode.h"

#include "OVLockedPageMgr.h"
#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLLockedPageCollectionNodeReader.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kLockedPages = "LockedPages";
const std::string kLockedPage = "LockedPage";
const std::string kPosition = "Position";
const std::string kLockLevel = "LockLevel";
const std::string kLevelIndex = "LevelIndex";
const std::string kPageNumber = "PageNumber";
const std::string kRevisionIDAtPageCreation = "RevisionIDAtPageCreation";

} // namespace

OVXMLLockedPagesNode::OVXMLLockedPagesNode(OVXML* xml, OVLockedPageMgr* manager)
    : mXML(xml), mManager(manager)
{}

void OVXMLLockedPagesNode::Write()
{
    const OVXMLNewNode pages(*mXML, kLockedPages);
    for (const OVPageRun& run : mManager->GetLockedPagesList()) {
        OVXMLNewNode page(*mXML, kLockedPage);
        page.SetAttribute(kPosition, IntToString(run.GetPosition()));
        page.SetAttribute(kLockLevel, IntToString(run.GetLockLevel()));
        page.SetAttribute(kLevelIndex, IntToString(run.GetLevelIndex()));
        page.SetAttribute(kPageNumber, run.GetPageLabel());
        if (run.GetRevisionIDAtPageCreation() >= 0)
            page.SetAttribute(kRevisionIDAtPageCreation,
                              IntToString(run.GetRevisionIDAtPageCreation()));
    }
}

void OVXMLLockedPagesNode::Read(int maxPosition)
{
    const OVXMLReadNode pages(*mXML, kLockedPages);
    if (!pages.Exists())
        return;
    OVXMLLockedPageCollectionNodeReader reader(mXML, maxPosition);
    reader.ReadAll(kLockedPage);
    // The manager keeps its runs in position order and its look-ups stop at
    // the first run past a position; a file may list them in any order.
    std::vector<OVPageRun> runs = reader.GetRuns();
    std::stable_sort(runs.begin(), runs.end(), [](const OVPageRun& a, const OVPageRun& b) {
        return a.GetPosition() < b.GetPosition();
    });
    mManager->SetLockedPagesList(runs);
}
