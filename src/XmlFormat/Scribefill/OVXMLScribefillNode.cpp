/*
 * Saves and restores the six word lists and two separators held in a script's text data. A table
 * pairs each list with its element names, so that writing and reading share one loop and cannot
 * disagree on spelling. The separators sit on list elements but belong to no entry, so both
 * directions handle them after the loop, by finding the list element again under "Scribefill".
 */
#include "OVXMLScribefillNode.h"

#include "OVCharacter.h"
#include "OVDerivedListAdapter.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "OVXMLScribefillListNodeReader.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const std::string kScribefill = "Scribefill";
const std::string kSceneIntros = "SceneIntros";
const std::string kTimesOfDay = "TimesOfDay";
const std::string kSeparator = "Separator";

using NameList = OVBaseListAdapter<OVNameObject>;

// One list with the names of its element and its items. The names point at string literals and
// need no owner. The adapter is owned here, but it is built on the address of a list in the text
// data, which must outlive it.
struct ScribefillList
{
    const char* mListName;
    const char* mItemName;
    std::unique_ptr<NameList> mList;
};

// The six lists in the order they are written and read.
std::vector<ScribefillList> ListsOf(OVSPTextData& data)
{
    using Names = OVDerivedListAdapter<OVNameObject, OVNameObject>;
    // Filled by push_back because the entries hold a unique_ptr: a braced list of them would have
    // to be copied, which does not compile.
    std::vector<ScribefillList> lists;
    // Characters are held as OVCharacter; the adapter presents them as name objects, so the loops
    // can treat all six lists alike.
    lists.push_back(
        {"Characters", "Character",
         std::make_unique<OVDerivedListAdapter<OVNameObject, OVCharacter>>(&data.mCharacters)});
    lists.push_back({"Extensions", "Extension", std::make_unique<Names>(&data.mCharacterExts)});
    lists.push_back({"SceneIntros", "SceneIntro", std::make_unique<Names>(&data.mSceneIntros)});
    lists.push_back({"Locations", "Location", std::make_unique<Names>(&data.mSceneLocations)});
    lists.push_back({"TimesOfDay", "TimeOfDay", std::make_unique<Names>(&data.mSceneTimes)});
    lists.push_back({"Transitions", "Transition", std::make_unique<Names>(&data.mTransitions)});
    return lists;
}

// A separator is a C string in the older files' layout: nothing after a null
// byte belongs to it.
std::string UpToNull(const std::string& text)
{
    // Without a null byte find gives npos and the whole text is kept; "AB", a null and "C" give
    // "AB".
    return text.substr(0, text.find('\0'));
}

// Goes back into a list element that is already written, so it must run after the loop in Write.
// If the element is not there the cursor has not moved, and no return to the parent is due.
void WriteSeparator(OVXML& xml, const std::string& listName, const std::string& separator)
{
    if (!xml.GoToChild(listName))
        return;
    xml.SetAttribute(kSeparator, UpToNull(separator));
    xml.GoToParent();
}

// Empty when the list element or its attribute is missing.
std::string ReadSeparator(OVXML& xml, const std::string& listName)
{
    const OVXMLReadNode list(xml, listName);
    return list.Exists() ? list.GetAttribute(kSeparator) : std::string();
}

} // namespace

OVXMLScribefillNode::OVXMLScribefillNode(OVXML* xml, OVSPText* text) : mXML(xml), mText(text) {}

void OVXMLScribefillNode::Write()
{
    OVSPTextData& data = mText->GetTextData();
    const OVXMLNewNode scribefill(*mXML, kScribefill);
    for (const ScribefillList& list : ListsOf(data)) {
        const OVXMLNewNode listNode(*mXML, list.mListName);
        for (int index = 0; index < list.mList->GetCount(); ++index) {
            OVXMLNewNode item(*mXML, list.mItemName);
            item.AddText(list.mList->GetAt(index)->GetName());
        }
    }
    WriteSeparator(*mXML, kSceneIntros, data.mSceneIntroSeparator);
    WriteSeparator(*mXML, kTimesOfDay, data.mTimeSeparator);
}

void OVXMLScribefillNode::Read()
{
    const OVXMLReadNode scribefill(*mXML, kScribefill);
    if (!scribefill.Exists())
        return;
    OVSPTextData& data = mText->GetTextData();
    for (const ScribefillList& list : ListsOf(data)) {
        // Emptied before the element is looked for, so that a list missing from the file ends up
        // empty too. The reader only appends, so without this the old entries would stay in front
        // of the new ones.
        while (list.mList->GetCount() > 0)
            list.mList->Erase({0, 0});
        const OVXMLReadNode listNode(*mXML, list.mListName);
        if (listNode.Exists())
            OVXMLScribefillListNodeReader(mXML, list.mList.get()).ReadAll(list.mItemName);
    }
    // Still inside "Scribefill", where the list elements are found a second time by name.
    data.mSceneIntroSeparator = ReadSeparator(*mXML, kSceneIntros);
    data.mTimeSeparator = ReadSeparator(*mXML, kTimesOfDay);
}
