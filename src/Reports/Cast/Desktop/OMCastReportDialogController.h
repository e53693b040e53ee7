#pragma once

#include "OMReportDialogController.h"

#include <string>

class OVSPDocument;
class QCheckBox;

// The cast report's sheet: the four count boxes, the sort pop-up and the
// font pop-up.
class OMCastReportDialogController : public OMReportDialogController
{
public:
    OMCastReportDialogController(int commandID, OVSPDocument* document, QWidget* parent);
    ~OMCastReportDialogController() override;

    void AddSortItem(const std::string& item);
    // A title no item has leaves the selection as it is.
    void SelectSortItem(const std::string& item);
    // "" when no item is selected.
    std::string GetSelectedSortItem() const;

    QCheckBox* GetNumberOfSpeakingScenes() const { return mNumberOfSpeakingScenes; }
    QCheckBox* GetNumberOfNonSpeakingScenes() const { return mNumberOfNonSpeakingScenes; }
    QCheckBox* GetTotalSceneAppearances() const { return mTotalSceneAppearances; }
    QCheckBox* GetTotalDialogues() const { return mTotalDialogues; }
    QComboBox* GetSortBy() const { return mSortBy; }

private:
    QCheckBox* mNumberOfSpeakingScenes;
    QCheckBox* mNumberOfNonSpeakingScenes;
    QCheckBox* mTotalSceneAppearances;
    QCheckBox* mTotalDialogues;
    QComboBox* mSortBy;
};
