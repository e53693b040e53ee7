/*
 * Translates between the preferences, which store what is left out, and the sheet, which ticks
 * what is included. SetUp turns the excluded types and fields into ticked lists, and ApplyToPrefs
 * turns the unticked entries back into exclusions. The sheet itself is reached through the list
 * and sort methods, such as SetItemList and GetSelectedSort.
 */
#include "OVScriptNoteReportDialog.h"

#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteReportPrefs.h"
#include "ScriptNoteReportFields.h"

#include <algorithm>

namespace {

bool Listed(const std::vector<std::string>& list, const std::string& name)
{
    return std::find(list.begin(), list.end(), name) != list.end();
}

} // namespace

OVScriptNoteReportDialog::OVScriptNoteReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document),
      mFieldNames(kScriptNoteReportFields.begin(), kScriptNoteReportFields.end()),
      mPrefs(std::make_shared<OVScriptNoteReportPrefs>())
{}

OVScriptNoteReportDialog::~OVScriptNoteReportDialog() = default;

std::vector<std::string> OVScriptNoteReportDialog::GetNoteTypes() const
{
    // A missing document, text or note manager gives an empty list.
    OVSPText* text = mDocument ? mDocument->GetSPText() : nullptr;
    const OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    return notes ? notes->GetNoteTypes() : std::vector<std::string>();
}

void OVScriptNoteReportDialog::SetUp()
{
    // The flag keeps a repeated SetUp from filling the font combo again, while the lists and the
    // sort are refreshed on each call.
    if (!mFontFilled) {
        FillFontCombo(mPrefs->GetFontInUse());
        mFontFilled = true;
    }
    const std::vector<std::string> excludedItems = mPrefs->GetExcludedItems();
    Items items;
    // A type the stored list does not name starts out ticked, so new types are included by
    // default.
    for (const std::string& type : GetNoteTypes())
        items.emplace_back(type, !Listed(excludedItems, type));
    // A field is unticked wherever the stored list names it, so a stale or
    // misplaced name there cannot bring back the fields after it.
    const std::vector<std::string> excludedFields = mPrefs->GetExcludedFields();
    Items fields;
    for (const std::string& name : mFieldNames)
        fields.emplace_back(name, !Listed(excludedFields, name));
    SetItemList(items);
    SetFieldList(fields);
    SelectSort(mPrefs->GetSort());
}

void OVScriptNoteReportDialog::ApplyToPrefs()
{
    const Items fields = GetFieldList();
    const Items items = GetItemList();
    const std::vector<std::string> types = GetNoteTypes();
    std::vector<std::string> excludedItems;
    // The list is rebuilt from the rows, so a stored exclusion of a type this script lacks is
    // dropped. With "Prop" unticked and "Sound" ticked, only "Prop" is stored; repeated names are
    // stored once.
    for (const auto& [name, ticked] : items)
        if (!ticked && Listed(types, name) && !Listed(excludedItems, name))
            excludedItems.push_back(name);
    std::vector<std::string> excludedFields;
    for (const auto& [name, ticked] : fields)
        if (!ticked && !Listed(excludedFields, name))
            excludedFields.push_back(name);
    ApplySelectedFont(*mPrefs);
    mPrefs->SetExcludedItems(excludedItems);
    mPrefs->SetExcludedFields(excludedFields);
    mPrefs->SetSort(GetSelectedSort());
}

std::shared_ptr<OVReportPrefs> OVScriptNoteReportDialog::GetPrefs()
{
    return mPrefs;
}
