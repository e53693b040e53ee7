#pragma once

#include "OVProgressUpdaterImp.h"

#include <memory>

class OMProgressDialog;

// The display behind an OVProgressUpdater on Qt: a progress window from 0
// to the total while shown.
class OMProgressUpdater : public OVProgressUpdaterImp
{
public:
    OMProgressUpdater();
    ~OMProgressUpdater() override;

    // Null while nothing is shown.
    OMProgressDialog* GetDialog() const { return mDialog.get(); }

protected:
    // The flags are not used.
    void Show(const std::string& text, bool firstFlag, int total, bool secondFlag) override;
    void Hide() override;
    void SetValue(int value) override;

private:
    std::unique_ptr<OMProgressDialog> mDialog;
    int mLastValueSent = 0;
};
