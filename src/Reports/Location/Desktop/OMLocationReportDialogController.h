#pragma once

#include "OMReportDialogController.h"

#include <string>

class OVSPDocument;

// The location report's sheet: the sort pop-up and the font pop-up.
class OMLocationReportDialogController : public OMReportDialogController
{
public:
    OMLocationReportDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMLocationReportDialogController() override;

    void AddSortItem(const std::string& item);
    // A title no item has leaves the selection as it is.
    void SelectSortItem(const std::string& item);
    // "" when no item is selected.
    std::string GetSelectedSortItem() const;

    QComboBox* GetSortBy() const { return mSortBy; }

private:
    QComboBox* mSortBy;
};
