/*
 * Asks Qt for the application's state, and answers false before a QGuiApplication exists.
 */
#include "OMUserInterfaceState.h"

#include <QGuiApplication>

bool OMUserInterfaceState::IsBusy()
{
    if (QGuiApplication::instance() == nullptr)
        return false;
    return QGuiApplication::modalWindow() != nullptr ||
           QGuiApplication::mouseButtons() != Qt::NoButton;
}
