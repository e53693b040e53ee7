#pragma once

#include "OMReportDialogController.h"

#include <string>

class OVSPDocument;

// The scene report's sheet: the sort pop-up and the font pop-up.
class OMSceneReportDialogController : public OMReportDialogController
{
public:
    OMSceneReportDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMSceneReportDialogController() override;

    void AddSortItem(const std::string& item);
    // A title no item has leaves the selection as it is.
    void SelectSortItem(const std::string& item);
    // "" when no item is selected.
    std::string GetSelectedSortItem() const;

    QComboBox* GetSortBy() const { return mSortBy; }

private:
    QComboBox* mSortBy;
};
