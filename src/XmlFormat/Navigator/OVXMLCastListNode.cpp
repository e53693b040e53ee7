/*
 * Stores the cast list's sort order as a readable text and its custom order as a sequence of
 * character names. Writing nests the names in their own element; reading maps the text back to a
 * number and collects the names before handing them to the script in one call. The numeric orders
 * and their texts are tied together by the two helper functions, which must stay each other's
 * inverse.
 */
#include "OVXMLCastListNode.h"

#include "OVScript.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"

#include <string>
#include <vector>

namespace {

const std::string kCastList = "CastList";
const std::string kSortOption = "SortOption";
const std::string kCustomOrder = "CustomOrder";
const std::string kCastListCharacter = "Character";

// The texts of the sort orders 0, 1 and 2.
const std::string kAlphabetical = "Alphabetical";
const std::string kOrderOfAppearance = "Order of appearance in each scene";
const std::string kCustom = "Custom order";

constexpr int kSortByAppearance = 1;
constexpr int kSortByCustomOrder = 2;

std::string SortOptionText(int sortOrder)
{
    switch (sortOrder) {
    case kSortByAppearance:
        return kOrderOfAppearance;
    case kSortByCustomOrder:
        return kCustom;
    // Covers 0 and any number without a text of its own.
    default:
        return kAlphabetical;
    }
}

int SortOrderOf(const std::string& text)
{
    if (text == kCustom)
        return kSortByCustomOrder;
    if (text == kOrderOfAppearance)
        return kSortByAppearance;
    return 0;
}

} // namespace

OVXMLCastListNode::OVXMLCastListNode(OVXML* xml, OVScript* script) : mXML(xml), mScript(script) {}

void OVXMLCastListNode::Write()
{
    OVXMLNewNode castList(*mXML, kCastList);
    castList.SetAttribute(kSortOption, SortOptionText(mScript->GetCastListSortOrder()));
    // Created after the sort attribute and while "CastList" is open, so it becomes its child and
    // in turn the parent of the names.
    const OVXMLNewNode customOrder(*mXML, kCustomOrder);
    for (const std::string& name : mScript->GetCustomCastOrder()) {
        OVXMLNewNode character(*mXML, kCastListCharacter);
        character.AddText(name);
    }
}

void OVXMLCastListNode::Read()
{
    const OVXMLReadNode castList(*mXML, kCastList);
    if (!castList.Exists())
        return;
    mScript->SetCastListSortOrder(SortOrderOf(mXML->GetAttribute(kSortOption)));
    std::vector<std::string> names;
    const OVXMLReadNode customOrder(*mXML, kCustomOrder);
    // Entered only if the element exists; otherwise the cursor would still be on "CastList" and
    // the search would run there.
    if (customOrder.Exists() && mXML->GoToChild(kCastListCharacter)) {
        do
            names.push_back(mXML->GetText());
        while (mXML->GoToNextNamedSibling(kCastListCharacter));
        mXML->GoToParent();
    }
    // Called for an empty list too, which is what clears an earlier custom order.
    mScript->SetCustomCastOrder(names);
}
