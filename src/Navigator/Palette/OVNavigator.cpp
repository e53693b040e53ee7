/*
 * Holds the program's single navigator and the factory for its window, and offers static helpers
 * that find the front script pane and post script changes. SetWindowFactory has to run before the
 * first GetInstance, because the window is made in the constructor only. The window is deleted
 * through DestroyWindow, which DeleteInstance calls before it drops the navigator.
 */
#include "OVNavigator.h"

#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVNavigatorWindow.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptPaneInterface.h"

namespace {

// A function's static is made on first use, so the factory can be installed from any start-up code
// regardless of initialisation order.
OVNavigator::WindowFactory& NavigatorWindowFactory()
{
    static OVNavigator::WindowFactory factory;
    return factory;
}

std::unique_ptr<OVNavigator>& NavigatorInstanceSlot()
{
    static std::unique_ptr<OVNavigator> instance;
    return instance;
}

} // namespace

OVNavigator::OVNavigator()
{
    // Without a factory mWindow stays null, and a factory installed later has no effect until
    // DeleteInstance and a new GetInstance.
    if (NavigatorWindowFactory())
        mWindow = NavigatorWindowFactory()();
}

// The window is the application's to delete at shut-down.
OVNavigator::~OVNavigator() = default;

void OVNavigator::SetWindowFactory(WindowFactory factory)
{
    NavigatorWindowFactory() = std::move(factory);
}

OVNavigator& OVNavigator::GetInstance()
{
    // The slot is filled only after the constructor returns, so the window factory must not call
    // GetInstance; FindInstance gives null during that time. A plain new is used because
    // make_unique cannot reach the private constructor.
    if (!NavigatorInstanceSlot())
        NavigatorInstanceSlot().reset(new OVNavigator);
    return *NavigatorInstanceSlot();
}

OVNavigator* OVNavigator::FindInstance()
{
    return NavigatorInstanceSlot().get();
}

void OVNavigator::DeleteInstance()
{
    // The destructor does not delete the window, so dropping the navigator alone would leave it
    // alive.
    if (OVNavigator* navigator = FindInstance())
        navigator->DestroyWindow();
    NavigatorInstanceSlot().reset();
}

void OVNavigator::ShowAtStartup()
{
    // The default is true, so the window is shown when there is no preferences factory.
    bool visible = true;
    if (OVPreferencesFactory::Instance())
        OVPreference().GetBool(OVNavigatorWindow::kVisiblePrefKey, visible);
    if (visible && mWindow)
        mWindow->Show();
}

void OVNavigator::DestroyWindow()
{
    delete mWindow;
    mWindow = nullptr;
}

void OVNavigator::Notify(const OVNotification& /*notification*/) {}

void OVNavigator::PostDeselectScene()
{
    OVNotificationCenter::Instance()->Post("Navigator Selected Scene", "-1", nullptr);
}

OVScriptPaneInterface* OVNavigator::GetFrontScriptPane()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVDisplayPane* pane = manager ? manager->GetFrontDisplayPane() : nullptr;
    // Null comes back both when no pane is in front and when the front pane does not show a
    // script.
    return dynamic_cast<OVScriptPaneInterface*>(pane);
}

OVScriptPaneInterface* OVNavigator::GetFrontPaneSending(const OVNotification& notification)
{
    OVScriptPaneInterface* front = GetFrontScriptPane();
    if (!front || !notification.mSender)
        return nullptr;
    // A pane with several base classes has several addresses, and the sender carries no type. It
    // is compared as the interface, as the complete object and, below, as the OVDisplayPane part.
    if (notification.mSender == static_cast<const void*>(front) ||
        notification.mSender == dynamic_cast<const void*>(front))
        return front;
    auto* pane = dynamic_cast<OVDisplayPane*>(front);
    if (pane && notification.mSender == static_cast<const void*>(pane))
        return front;
    return nullptr;
}

void OVNavigator::PostScriptChanged(OVScript* script)
{
    if (!script)
        return;
    // The two posts carry different senders. OVNavigatorWindow accepts the second by the script's
    // own sender and refreshes its lower pane, while OVDynamic updates the table.
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->Post("Script Changed", static_cast<const void*>(script->GetText()));
    centre->Post("scene properties changed", script->GetSender());
}
