#pragma once

#include "OVUserLiason.h"

#include <functional>
#include <memory>

class QLabel;

class OMUserLiason : public OVUserLiason
{
public:
    // Sounds the system alert.
    OMUserLiason();
    // Sounds the given alert instead (tests).
    explicit OMUserLiason(std::function<void()> alert);
    ~OMUserLiason() override;

    void Beep(int sound) override;
    // A frameless tip window with the text, its top-left corner at the
    // point; it takes no focus, so typing goes on in the text.
    void ShowConfirmation(const std::string& text, const OVGenericPoint<int>& screenPoint) override;
    void TakeDownConfirmation() override;
    // The window while it shows; null otherwise.
    QLabel* GetConfirmation() const;

private:
    std::function<void()> mAlert;
    std::unique_ptr<QLabel> mConfirmation;
};
