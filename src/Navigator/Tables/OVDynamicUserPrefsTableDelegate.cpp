/*
 * Stores a table's sort and column layout in the application preferences, the same for all
 * scripts, as the script arguments are ignored. Saving a layout first clears the keys of all known
 * columns and then writes those shown, so a missing position means hidden. Loading filters and
 * sorts the known columns by their stored positions. Without a preference store, saving does
 * nothing and loading gives the defaults.
 */
#include "OVDynamicUserPrefsTableDelegate.h"

#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "StPreferenceChanges.h"

#include <algorithm>

namespace {

bool TablePrefsAvailable()
{
    return OVPreferencesFactory::Instance() != nullptr;
}

} // namespace

void OVDynamicUserPrefsTableDelegate::SaveSortSettings(OVScript* /*script*/,
                                                       const std::string& column, bool ascending)
{
    if (!TablePrefsAvailable())
        return;
    // Both values in one write of the store.
    const StPreferenceChanges together;
    OVPreference preference;
    preference.SetString(GetPrefsPrefix() + ".Sort.by", column);
    preference.SetBool(GetPrefsPrefix() + ".Sort.order", ascending);
}

std::string OVDynamicUserPrefsTableDelegate::GetSortColumn(OVScript* /*script*/)
{
    // Stays empty without a store, which ends in "Order" just as a stored empty text does.
    std::string column;
    if (TablePrefsAvailable())
        OVPreference().GetString(GetPrefsPrefix() + ".Sort.by", column);
    return column.empty() ? "Order" : column;
}

bool OVDynamicUserPrefsTableDelegate::GetSortAscending(OVScript* /*script*/)
{
    // The direction that stands when there is no store to read.
    bool ascending = true;
    if (TablePrefsAvailable())
        OVPreference().GetBool(GetPrefsPrefix() + ".Sort.order", ascending);
    return ascending;
}

void OVDynamicUserPrefsTableDelegate::SaveColumns(OVScript* /*script*/,
                                                  const std::vector<OVDynamicColumnSpec>& shown)
{
    if (!TablePrefsAvailable())
        return;
    // The whole layout in one write of the store.
    const StPreferenceChanges together;
    // A column no longer shown keeps no position.
    for (const OVDynamicColumnSpec& spec : GetAllColumns())
        ClearColumnKeys(spec.mName);
    // After the clearing, which removes these same keys. A hidden column has lost its width as
    // well, so when shown again it starts from the standard 50.
    for (std::size_t index = 0; index < shown.size(); ++index)
        SaveColumn(shown[index], static_cast<int>(index));
}

std::vector<OVDynamicColumnSpec>
OVDynamicUserPrefsTableDelegate::GetSavedColumns(OVScript* /*script*/)
{
    std::vector<std::pair<int, OVDynamicColumnSpec>> kept;
    for (const OVDynamicColumnSpec& spec : GetAllColumns()) {
        const int position = GetColumnPosition(spec.mName);
        if (position != kHiddenPosition)
            kept.emplace_back(position, spec);
    }
    // Positions 2 for "Order" and 1 for "Color" give "Color", "Order". Columns with equal
    // positions keep their order in GetAllColumns, which is why the sort is stable.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<OVDynamicColumnSpec> columns;
    for (const auto& entry : kept)
        columns.push_back(entry.second);
    return columns;
}

int OVDynamicUserPrefsTableDelegate::GetColumnWidth(const std::string& column)
{
    // Named with its class to reach the base method; a plain call would come back here without
    // end.
    const int standard = OVDynamicTableDelegate::GetColumnWidth(column);
    int width = standard;
    if (TablePrefsAvailable())
        OVPreference().GetInt(GetWidthKey(column), width);
    // A column of no width could never be seen, nor grabbed to widen it.
    return width > 0 ? width : standard;
}

std::string OVDynamicUserPrefsTableDelegate::GetWidthKey(const std::string& column)
{
    return GetPrefsPrefix() + "." + column + ".width";
}

std::string OVDynamicUserPrefsTableDelegate::GetPositionKey(const std::string& column)
{
    return GetPrefsPrefix() + "." + column + ".position";
}

int OVDynamicUserPrefsTableDelegate::GetColumnPosition(const std::string& column)
{
    // Without a store every column counts as hidden, so GetSavedColumns is empty and the table
    // takes the default columns.
    int position = kHiddenPosition;
    if (TablePrefsAvailable())
        OVPreference().GetInt(GetPositionKey(column), position);
    return position;
}

void OVDynamicUserPrefsTableDelegate::ClearColumnKeys(const std::string& column)
{
    // Like SaveColumn, this does not check that there is a store; SaveColumns does so before it
    // calls either.
    OVPreference preference;
    preference.RemoveKey(GetWidthKey(column));
    preference.RemoveKey(GetPositionKey(column));
}

void OVDynamicUserPrefsTableDelegate::SaveColumn(const OVDynamicColumnSpec& spec, int index)
{
    OVPreference preference;
    preference.SetInt(GetWidthKey(spec.mName), spec.mWidth);
    preference.SetInt(GetPositionKey(spec.mName), index + 1);
}
