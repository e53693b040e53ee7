/*
 * Drives Qt's override cursor stack from the portable wait cursor, through the hook that Install
 * sets and Remove empties.
 */
#include "OMWaitCursor.h"

#include "OVWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

void OMWaitCursor::Show(bool show)
{
    // The cast also fails for a plain QCoreApplication, which has no cursors.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return;
    if (show)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void OMWaitCursor::Install()
{
    OVWaitCursor::SetPlatformHook(&OMWaitCursor::Show);
}

void OMWaitCursor::Remove()
{
    OVWaitCursor::SetPlatformHook({});
}
