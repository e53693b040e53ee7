/*
 * Fills the sort pop-up through the derived class's controls, adding the items in the given order
 * before selecting, since only an added item can be selected.
 */
#include "OVReportDialogHasSortCombo.h"

OVReportDialogHasSortCombo::~OVReportDialogHasSortCombo() = default;

void OVReportDialogHasSortCombo::FillSortCombo(const std::vector<std::string>& items,
                                               const std::string& selected)
{
    for (const std::string& item : items)
        AddSortItem(item);
    SelectSortItem(selected);
}
