#pragma once

#include "OVReportDialog.h"
#include "OVReportDialogHasSortCombo.h"

#include <memory>

class OVCastReportPrefs;

// The cast report's choices: which counts it shows, its sort order and its
// font. The platform half supplies the four check boxes.
class OVCastReportDialog : public OVReportDialog, public OVReportDialogHasSortCombo
{
public:
    OVCastReportDialog(int commandID, OVSPDocument* document);
    ~OVCastReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    virtual void SetNumberOfSpeakingScenes(bool on) = 0;
    virtual void SetNumberOfNonSpeakingScenes(bool on) = 0;
    virtual void SetTotalSceneAppearances(bool on) = 0;
    virtual void SetTotalDialogues(bool on) = 0;
    virtual bool GetNumberOfSpeakingScenes() = 0;
    virtual bool GetNumberOfNonSpeakingScenes() = 0;
    virtual bool GetTotalSceneAppearances() = 0;
    virtual bool GetTotalDialogues() = 0;

    OVCastReportPrefs& GetCastReportPrefs() { return *mPrefs; }

private:
    std::shared_ptr<OVCastReportPrefs> mPrefs;
};
