#pragma once

#include <string>
#include <vector>

// The sort pop-up of the report dialogs that sort their rows.
class OVReportDialogHasSortCombo
{
public:
    virtual ~OVReportDialogHasSortCombo();

    virtual void AddSortItem(const std::string& item) = 0;
    // Nothing changes when no item has the title.
    virtual void SelectSortItem(const std::string& item) = 0;
    // "" when no item is selected.
    virtual std::string GetSelectedSortItem() = 0;

    void FillSortCombo(const std::vector<std::string>& items, const std::string& selected);
};
