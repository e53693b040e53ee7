/*
 * Saves and restores the sorting and column layout of the script's characters table. Sort column
 * and direction are attributes read independently, each keeping the script's value when its own is
 * absent. The columns are gathered in document order into a new list, which then replaces the old
 * one as a whole.
 */
#include "OVXMLCharacterNavigatorPreferencesNode.h"

#include "OVColumnPref.h"
#include "OVScript.h"
#include "OVXML.h"
#include "OVXMLNewNode.h"
#include "OVXMLReadNode.h"
#include "XMLValueCodecs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

const std::string kPreferences = "CharacterNavigatorPreferences";
const std::string kSortColumn = "SortColumn";
const std::string kIsSortAscending = "IsSortAscending";
const std::string kColumn = "Column";
const std::string kColumnWidth = "Width";
const std::string kUserType = "UserType";

} // namespace

OVXMLCharacterNavigatorPreferencesNode::OVXMLCharacterNavigatorPreferencesNode(OVXML* xml,
                                                                               OVScript* script)
    : mXML(xml), mScript(script)
{}

void OVXMLCharacterNavigatorPreferencesNode::Write()
{
    OVXMLNewNode preferences(*mXML, kPreferences);
    preferences.SetAttribute(kSortColumn, mScript->GetCharacterNavSortColumn());
    preferences.SetAttribute(kIsSortAscending,
                             BoolToString(mScript->GetCharacterNavSortAscending()));
    for (const OVColumnPref& column : mScript->GetCharacterNavColumns()) {
        OVXMLNewNode node(*mXML, kColumn);
        node.SetIntAttribute(kColumnWidth, column.mWidth);
        node.AddText(column.mName);
        // The type is optional: a column without one gets no attribute.
        if (!column.mTypeName.empty())
            node.SetAttribute(kUserType, column.mTypeName);
    }
}

void OVXMLCharacterNavigatorPreferencesNode::Read()
{
    const OVXMLReadNode preferences(*mXML, kPreferences);
    if (!preferences.Exists())
        return;
    // Tests for presence so that a missing attribute keeps the current sort column, while an empty
    // one is passed on as an empty name.
    if (mXML->HasAttribute(kSortColumn))
        mScript->SetCharacterNavSortColumn(mXML->GetAttribute(kSortColumn));
    const std::string ascending = mXML->GetAttribute(kIsSortAscending);
    // The check comes first because StringToBool alone would turn an unreadable text into its
    // default and overwrite the script's direction.
    if (IsBoolString(ascending))
        mScript->SetCharacterNavSortAscending(StringToBool(ascending, true));

    std::vector<OVColumnPref> columns;
    if (mXML->GoToChild(kColumn)) {
        do {
            const std::string title = mXML->GetText();
            const std::string type = mXML->GetAttribute(kUserType);
            // A column is identified by title and type together. Two columns titled "Age" with
            // different types are both kept; a second one with the same type is dropped, and the
            // first one's width and position stand.
            const bool known =
                std::any_of(columns.begin(), columns.end(), [&](const OVColumnPref& column) {
                    return column.mName == title && column.mTypeName == type;
                });
            if (!title.empty() && !known)
                columns.emplace_back(title, mXML->GetIntAttribute(kColumnWidth), type);
        } while (mXML->GoToNextNamedSibling(kColumn));
        // Inside the branch because the cursor moved down only if a "Column" was found.
        mXML->GoToParent();
    }
    // Without usable columns this hands over an empty list.
    mScript->SetCharacterNavColumns(columns);
}
