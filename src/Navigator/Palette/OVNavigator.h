#pragma once

#include "OVObserver.h"

#include <functional>
#include <memory>

class OVNavigatorWindow;
class OVNotification;
class OVScript;
class OVScriptPaneInterface;

// The one navigator of the program: it owns the palette window, made by the
// installed factory when the navigator is first asked for.
class OVNavigator : public OVObserver
{
public:
    using WindowFactory = std::function<OVNavigatorWindow*()>;

    ~OVNavigator() override;
    OVNavigator(const OVNavigator&) = delete;
    OVNavigator& operator=(const OVNavigator&) = delete;

    // The platform's window maker; null removes it.
    static void SetWindowFactory(WindowFactory factory);
    static OVNavigator& GetInstance();
    // The navigator when one was made, without making it.
    static OVNavigator* FindInstance();
    // Deletes the navigator and its window; the next GetInstance makes both
    // anew.
    static void DeleteInstance();

    OVNavigatorWindow* GetNavigatorWindow() const { return mWindow; }
    // Shows the window unless "Navigator Visible" is false.
    void ShowAtStartup();
    void DestroyWindow();

    void Notify(const OVNotification& notification) override;

    // "Navigator Selected Scene" with scene -1, without sender.
    static void PostDeselectScene();
    static OVScriptPaneInterface* GetFrontScriptPane();
    // The front script pane when it posted the notification, else null:
    // panes post as their subject part, so only the known front pane is
    // recognised.
    static OVScriptPaneInterface* GetFrontPaneSending(const OVNotification& notification);
    static void PostScriptChanged(OVScript* script);

private:
    OVNavigator();

    OVNavigatorWindow* mWindow = nullptr;
};
