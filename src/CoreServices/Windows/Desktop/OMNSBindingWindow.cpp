/*
 * Ties a nib's window to two stored preferences, its visibility and its title. Construction stores
 * missing defaults first and then reads both values back, so the window is built from what is
 * stored and not from the arguments. Later changes reach the store through SetVisibleDefault or,
 * when the window gets a close event, through the watcher.
 */
#include "OMNSBindingWindow.h"

#include "OMNibRegistry.h"
#include "OMStringConversion.h"
#include "OVPreference.h"

#include <QEvent>

#include <iostream>
#include <utility>

namespace {

// A window the user closes is no longer visible: its key says so.
class BindingWindowCloseWatcher : public QObject
{
public:
    explicit BindingWindowCloseWatcher(std::string key) : mKey(std::move(key)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            OVPreference().SetBool(mKey, false);
        // The base answers false, so the window still handles the close itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::string mKey;
};

} // namespace

OMNSBindingWindow::OMNSBindingWindow(const std::string& name, bool visible,
                                     const std::string& title)
    : mName(name)
{
    // This runs before the nib is looked up, so the keys are stored even when no window results.
    // After a first (true, "A"), a later (false, "B") for the same name still gives a shown window
    // titled "A".
    RegisterDefaults(visible, title);
    if (!OMNibRegistry::Has(mName)) {
        std::cerr << "The nib " << mName << " could not be initialized" << std::endl;
        return;
    }
    mWindow = OMNibRegistry::Instantiate(mName);
    if (!mWindow) {
        std::cerr << "The nib " << mName << " could not be instantiated" << std::endl;
        return;
    }
    mWindow->setObjectName(QString::fromStdString(mName));

    // Starts as the given title, which stays in place if the read leaves the string untouched.
    std::string storedTitle = title;
    OVPreference().GetString(GetTitleKey(), storedTitle);
    mWindow->setWindowTitle(StdStringToQString(storedTitle));
    mCloseWatcher = std::make_unique<BindingWindowCloseWatcher>(GetVisibleKey());
    mWindow->installEventFilter(mCloseWatcher.get());
    mWindow->setVisible(IsVisibleDefault());
}

OMNSBindingWindow::~OMNSBindingWindow()
{
    // Going away is not the user closing the window.
    if (mWindow)
        mWindow->removeEventFilter(mCloseWatcher.get());
}

void OMNSBindingWindow::RegisterDefaults(bool visible, const std::string& title)
{
    OVPreference preferences;
    if (!preferences.HasKey(GetVisibleKey()))
        preferences.SetBool(GetVisibleKey(), visible);
    if (!preferences.HasKey(GetTitleKey()))
        preferences.SetString(GetTitleKey(), title);
}

void OMNSBindingWindow::SetVisibleDefault(bool visible)
{
    OVPreference().SetBool(GetVisibleKey(), visible);
    // Without a window the preference is still stored.
    if (mWindow)
        mWindow->setVisible(visible);
}

bool OMNSBindingWindow::IsVisibleDefault() const
{
    bool visible = false;
    OVPreference().GetBool(GetVisibleKey(), visible);
    return visible;
}
