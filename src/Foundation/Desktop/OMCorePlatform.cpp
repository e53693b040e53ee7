/*
 * Puts the platform's implementations behind the shared factories and services, and takes them
 * away again. Install must run before code that relies on them. Remove goes in reverse order,
 * except that the notification centre is deleted before the bridge.
 */
#include "OMCorePlatform.h"

#include "OMContextMenuFactory.h"
#include "OMDialogFactory.h"
#include "OMFileSystemFactory.h"
#include "OMMouseTranslator.h"
#include "OMNotificationBridge.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPeriodicActionFactory.h"
#include "OMStreamFactory.h"
#include "OMUserLiason.h"
#include "OVClickCounter.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"

void OMCorePlatform::Install()
{
    OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    OVStreamFactory::SetInstance(new OMStreamFactory);
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    // The centre asks the factory for its tick as it is built.
    OVNotificationCenter* center = OVNotificationCenter::Instance();
    OMNotificationBridge::SetInstance(new OMNotificationBridge);
    // The bridge is looked up at each notification, not captured, so the mirror does nothing when
    // no bridge is installed.
    center->SetMirror([](const OVNotification& notification) {
        if (OMNotificationBridge* bridge = OMNotificationBridge::Instance())
            bridge->Post(notification);
    });
    OVDialogFactory::SetInstance(new OMDialogFactory);
    OVClickCounter::SetDoubleClickTimeSource(&OMMouseTranslator::GetPlatformDoubleClickTime);
    OVContextMenuFactory::SetInstance(new OMContextMenuFactory);
    OVUserLiason::SetInstance(new OMUserLiason);
    OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
}

void OMCorePlatform::Remove()
{
    OVDirectoryFactory::DeleteInstance();
    OVUserLiason::DeleteInstance();
    OVContextMenuFactory::DeleteInstance();
    // An empty source replaces the function set by Install.
    OVClickCounter::SetDoubleClickTimeSource({});
    OVDialogFactory::DeleteInstance();
    // The centre goes first because its mirror posts to the bridge and its tick came from the
    // periodic-action factory.
    OVNotificationCenter::DeleteInstance();
    OMNotificationBridge::DeleteInstance();
    OVPeriodicActionFactory::DeleteInstance();
    OVStreamFactory::DeleteInstance();
    OVFileSystemFactory::DeleteInstance();
}
