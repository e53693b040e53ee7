#include "OMCorePlatform.h"

#include "OMClipboard.h"
#include "OMContextMenuFactory.h"
#include "OMDocumentController.h"
#include "OMDragAndDropSingleton.h"
#include "OMThreadSyncFactory.h"
#include "OVAutoSaveMgr.h"
#include "OVClipboardImp.h"
#include "OVContextMenuFactory.h"
#include "OVDragAndDropSingleton.h"
#include "OVEvent.h"
#include "OVThreadSyncFactory.h"
#include "PreferenceTestSupport.h"
#include "StFakeTickClock.h"

#include <QDialog>

#include <gtest/gtest.h>

namespace {

// Start-up and shut-down of the platform services, with the settings file in
// a temporary configuration folder.
class OMCorePlatformTest : public DesktopPreferenceTest
{
protected:
    // The user last did something a minute ago: only the busy check can
    // hold an autosave back.
    static void QuietForAMinute(const StFakeTickClock& clock)
    {
        OVEvent::SetLastEventTicks(clock.Now() - 60 * OVTickClock::kTicksPerSecond);
    }
};

TEST_F(OMCorePlatformTest, InstallsTheDocumentControllerAndTheAutosaveBusyCheck)
{
    StFakeTickClock clock;
    OMCorePlatform::Install();
    EXPECT_NE(OMDocumentController::Instance(), nullptr);
    {
        OVAutoSaveMgr manager;
        QuietForAMinute(clock);
        EXPECT_TRUE(manager.IsReadyToSave());
        // A modal window holds autosave back until it closes.
        QDialog dialog;
        dialog.setModal(true);
        dialog.show();
        EXPECT_FALSE(manager.IsReadyToSave());
        dialog.hide();
        EXPECT_TRUE(manager.IsReadyToSave());
    }
    OMCorePlatform::Remove();
    EXPECT_EQ(OMDocumentController::Instance(), nullptr);

    // Shut down, the platform is no longer asked.
    OVAutoSaveMgr manager;
    QuietForAMinute(clock);
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    EXPECT_TRUE(manager.IsReadyToSave());
}

TEST_F(OMCorePlatformTest, InstallsThePasteboardsDragStateThreadLocksAndContextMenus)
{
    OMCorePlatform::Install();
    EXPECT_NE(dynamic_cast<OMClipboard*>(OVClipboardImp::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMDragAndDropSingleton*>(OVDragAndDropSingleton::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMThreadSyncFactory*>(OVThreadSyncFactory::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMContextMenuFactory*>(OVContextMenuFactory::Instance()), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVClipboardImp::Instance(), nullptr);
    EXPECT_EQ(OVDragAndDropSingleton::Instance(), nullptr);
    EXPECT_EQ(OVThreadSyncFactory::Instance(), nullptr);
    EXPECT_EQ(OVContextMenuFactory::Instance(), nullptr);
}

} // namespace
