#include "OMUserLiason.h"

#include <QApplication>

#include <utility>

OMUserLiason::OMUserLiason() : OMUserLiason([] { QApplication::beep(); }) {}

OMUserLiason::OMUserLiason(std::function<void()> alert) : mAlert(std::move(alert)) {}

void OMUserLiason::Beep(int)
{
    mAlert();
}
