#pragma once

#include "OVFindReplaceDialog.h"

class OMFindController;

// The Find tab's operations on the Find/Replace window.
class OMFindReplacePage : public OVFindReplaceDialog
{
public:
    explicit OMFindReplacePage(OMFindController* controller);
    ~OMFindReplacePage() override;

    // One check box per element of the front script, ticked from its search
    // set; none without a front script.
    void FillElements() override;
    void EnableButtons(bool enable) override;
    void SaveElements() override;
    void UpdateFindHistory() override;
    void UpdateReplaceHistory() override;
    std::string GetFindText() override;
    std::string GetReplaceText() override;
    bool GetMatchCase() override;
    bool GetWholeWords() override;
    bool GetFindBackwards() override;
    OVFindReplace* GetFindReplace() override;
    void SetResultsLabel(const std::string& text) override;

private:
    OMFindController* mController;
};
