/*
 * Moves a manager's locked page runs to and from the document. Write() makes one child element per
 * run, in the order of the manager's list. Read() lets a collection reader filter and gather the
 * runs, sorts them by position and replaces the manager's whole list in one call.
 */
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
const std::string kLockedPagePosition = "Position";
const std::string kLockedPageLockLevel = "LockLevel";
const std::string kLockedPageLevelIndex = "LevelIndex";
const std::string kLockedPageNumber = "PageNumber";
const std::string kLockedPageRevisionID = "RevisionIDAtPageCreation";

} // namespace

OVXMLLockedPagesNode::OVXMLLockedPagesNode(OVXML* xml, OVLockedPageMgr* manager)
    : mXML(xml), mManager(manager)
{}

void OVXMLLockedPagesNode::Write()
{
    const OVXMLNewNode pages(*mXML, kLockedPages);
    for (const OVPageRun& run : mManager->GetLockedPagesList()) {
        // Ends with each pass of the loop, which makes the next page a sibling and not a child of
        // this one.
        OVXMLNewNode page(*mXML, kLockedPage);
        page.SetAttribute(kLockedPagePosition, IntToString(run.GetPosition()));
        page.SetAttribute(kLockedPageLockLevel, IntToString(run.GetLockLevel()));
        page.SetAttribute(kLockedPageLevelIndex, IntToString(run.GetLevelIndex()));
        page.SetAttribute(kLockedPageNumber, run.GetPageLabel());
        // A negative id is not written; the reader turns the missing attribute back into -1.
        if (run.GetRevisionIDAtPageCreation() >= 0)
            page.SetAttribute(kLockedPageRevisionID,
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
    // Stable, so runs with the same position keep their order in the file: positions 120, 40, 120
    // become 40, then the first 120, then the second.
    std::stable_sort(runs.begin(), runs.end(), [](const OVPageRun& a, const OVPageRun& b) {
        return a.GetPosition() < b.GetPosition();
    });
    mManager->SetLockedPagesList(runs);
}
