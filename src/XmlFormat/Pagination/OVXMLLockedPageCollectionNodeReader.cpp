/*
 * Builds one page run from each element the base class visits and appends it to the list that
 * GetRuns() hands out. The position decides whether the page is kept at all; the other values fall
 * back to a default instead of dropping it.
 */
#include "OVXMLLockedPageCollectionNodeReader.h"

#include "OVNumberText.h"
#include "OVXML.h"

#include <string>

namespace {

const std::string kReadLockedPagePosition = "Position";
const std::string kReadLockedPageLockLevel = "LockLevel";
const std::string kReadLockedPageLevelIndex = "LevelIndex";
const std::string kReadLockedPageNumber = "PageNumber";
const std::string kReadLockedPageRevisionID = "RevisionIDAtPageCreation";

// Empty is 0; -1 ("none yet", also what text that is no number gives) is
// kept; anything below it is 0.
int ReadLevel(const std::string& text)
{
    if (text.empty())
        return 0;
    const int value = StringToInt(text);
    // So "3" gives 3, "-1" gives -1 and "-5" gives 0.
    return value < -1 ? 0 : value;
}

} // namespace

OVXMLLockedPageCollectionNodeReader::OVXMLLockedPageCollectionNodeReader(OVXML* xml,
                                                                         int maxPosition)
    : OVXMLCollectionReader(xml), mMaxPosition(maxPosition)
{}

OVXMLLockedPageCollectionNodeReader::~OVXMLLockedPageCollectionNodeReader() = default;

void OVXMLLockedPageCollectionNodeReader::ReadElement()
{
    const OVXML& xml = GetXML();
    const std::string positionText = xml.GetAttribute(kReadLockedPagePosition);
    if (positionText.empty())
        return;
    const int position = StringToInt(positionText);
    // Text that is no number has become -1 and fails the lower bound; a position equal to
    // mMaxPosition is still accepted.
    if (position < 0 || position > mMaxPosition)
        return;
    OVPageRun run(position, ReadLevel(xml.GetAttribute(kReadLockedPageLevelIndex)),
                  ReadLevel(xml.GetAttribute(kReadLockedPageLockLevel)), "");
    run.SetPageLabel(xml.GetAttribute(kReadLockedPageNumber));
    const std::string revision = xml.GetAttribute(kReadLockedPageRevisionID);
    // ReadLevel would turn a missing revision into 0, which is a valid id to the writer in
    // OVXMLLockedPagesNode; -1 keeps it apart as "none".
    run.SetRevisionIDAtPageCreation(revision.empty() ? -1 : ReadLevel(revision));
    mRuns.push_back(run);
}
