#pragma once

#include "OVUserLiason.h"

#include <functional>

class OMUserLiason : public OVUserLiason
{
public:
    // Sounds the system alert.
    OMUserLiason();
    // Sounds the given alert instead (tests).
    explicit OMUserLiason(std::function<void()> alert);

    void Beep(int sound) override;

private:
    std::function<void()> mAlert;
};
