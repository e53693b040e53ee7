#include "OVXMLDeletedTextCollectionNodeReader.h"

#include "OVDeletionMgr.h"
#include "OVNumberText.h"
#include "OVXML.h"

#include <algorithm>
#include <string>

namespace {

const std::string kReadDeletionRevisionID = "RevisionID";
const std::string kReadDeletionOffset = "Offset";

// -1 when empty or missing.
int ReadNumber(const OVXML& xml, const std::string& name)
{
    const std::string text = xml.GetAttribute(name);
    return text.empty() ? -1 : StringToInt(text);
}

} // namespace

OVXMLDeletedTextCollectionNodeReader::OVXMLDeletedTextCollectionNodeReader(OVXML* xml,
                                                                           OVDeletionMgr* manager,
                                                                           int maxOffset)
    : OVXMLCollectionReader(xml), mManager(manager), mMaxOffset(maxOffset)
{
    mManager->SetDeletionRuns({});
}

OVXMLDeletedTextCollectionNodeReader::~OVXMLDeletedTextCollectionNodeReader() = default;

void OVXMLDeletedTextCollectionNodeReader::ReadElement()
{
    const int revisionID = ReadNumber(GetXML(), kReadDeletionRevisionID);
    const int offset = ReadNumber(GetXML(), kReadDeletionOffset);
    // A place past the end of the text would later be looked up in text
    // that is not there.
    if (revisionID < 0 || offset < 0 || offset > mMaxOffset)
        return;
    mRuns.emplace_back(offset, revisionID);
}

void OVXMLDeletedTextCollectionNodeReader::Finish()
{
    // The manager keeps its places in offset order.
    std::stable_sort(mRuns.begin(), mRuns.end());
    mManager->SetDeletionRuns(mRuns);
}
