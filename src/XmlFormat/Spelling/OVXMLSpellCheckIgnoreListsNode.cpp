/*
 * Saves and restores the ranges and words that spell checking leaves alone. The two lists are
 * independent: each has its own element and, on reading, its own helper that replaces one list
 * only if its element is there. Each helper collects the file's entries in a reader first and then
 * swaps them in for the old contents.
 */
#include "OVXMLSpellCheckIgnoreListsNode.h"

#include "OVSpellCheckDocData.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLSpellCheckIgnoreListRangeReader.h"
#include "OVXMLStringVectorCollectionReader.h"

#include <set>
#include <string>

namespace {

const std::string kSpellCheckIgnoreLists = "SpellCheckIgnoreLists";
const std::string kIgnoredRanges = "IgnoredRanges";
const std::string kRange = "Range";
const std::string kIgnoredRangeStart = "Start";
const std::string kIgnoredRangeEnd = "End";
const std::string kIgnoredWords = "IgnoredWords";
const std::string kWord = "Word";

} // namespace

OVXMLSpellCheckIgnoreListsNode::OVXMLSpellCheckIgnoreListsNode(OVXML* xml,
                                                               OVSpellCheckDocData* data)
    : mXML(xml), mData(data)
{}

void OVXMLSpellCheckIgnoreListsNode::Write()
{
    const OVXMLNewNode lists(*mXML, kSpellCheckIgnoreLists);
    {
        // The block closes "IgnoredRanges" before "IgnoredWords" is opened; without it the words
        // would be nested inside the ranges.
        const OVXMLNewNode ranges(*mXML, kIgnoredRanges);
        for (const OVGenericRange<int>& range : mData->GetIgnoreRanges()) {
            OVXMLNewNode node(*mXML, kRange);
            node.SetIntAttribute(kIgnoredRangeStart, range.mStart);
            node.SetIntAttribute(kIgnoredRangeEnd, range.mEnd);
        }
    }
    const OVXMLNewNode words(*mXML, kIgnoredWords);
    for (const std::string& word : mData->GetIgnoreWords()) {
        // An empty element would read back as no word at all.
        if (word.empty())
            continue;
        OVXMLNewNode node(*mXML, kWord);
        node.AddText(word);
    }
}

void OVXMLSpellCheckIgnoreListsNode::Read()
{
    const OVXMLReadNode lists(*mXML, kSpellCheckIgnoreLists);
    if (!lists.Exists())
        return;
    // Both helpers look for their element under the cursor, so they depend on the node above
    // keeping it on "SpellCheckIgnoreLists".
    ReadRanges();
    ReadWords();
}

void OVXMLSpellCheckIgnoreListsNode::ReadRanges()
{
    const OVXMLReadNode node(*mXML, kIgnoredRanges);
    if (!node.Exists())
        return;
    // Keeps a range only if 0 <= Start < End: 3 to 8 is kept, 5 to 5 is dropped.
    OVXMLSpellCheckIgnoreListRangeReader reader(mXML);
    reader.ReadAll(kRange);
    // A reference to the text's own list, so the assignment replaces it in place, with nothing
    // when no range was kept.
    OVSpellCheckDocData::IgnoreRanges& ranges = mData->GetIgnoreRanges();
    ranges.assign(reader.GetRanges().begin(), reader.GetRanges().end());
}

void OVXMLSpellCheckIgnoreListsNode::ReadWords()
{
    const OVXMLReadNode node(*mXML, kIgnoredWords);
    if (!node.Exists())
        return;
    OVXMLStringVectorCollectionReader reader(mXML);
    reader.ReadAll(kWord);
    std::set<std::string>& words = mData->GetIgnoreWords();
    // Cleared first because insert only adds. The set holds a word once, however often the file
    // repeats it.
    words.clear();
    words.insert(reader.GetStrings().begin(), reader.GetStrings().end());
}
