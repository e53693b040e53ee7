/*
 * Forwards the sort operations of dialog D to its sheet C, beside the inherited font operations; C
 * must offer the three sort methods under the same names.
 */
#pragma once

#include "OMReportDialogWithFontCombo.h"

#include <string>

// As OMReportDialogWithFontCombo, with the sort operations on the sheet's
// sort pop-up.
template <class D, class C>
class OMReportDialogWithSortCombo : public OMReportDialogWithFontCombo<D, C>
{
public:
    using OMReportDialogWithFontCombo<D, C>::OMReportDialogWithFontCombo;

    // mController belongs to a base that depends on the template parameters, so it is found only
    // through this->.
    void AddSortItem(const std::string& item) override { this->mController->AddSortItem(item); }
    void SelectSortItem(const std::string& item) override
    {
        this->mController->SelectSortItem(item);
    }
    std::string GetSelectedSortItem() override { return this->mController->GetSelectedSortItem(); }
};
