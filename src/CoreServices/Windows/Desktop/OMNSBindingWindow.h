#pragma once

#include <QWidget>

#include <memory>
#include <string>

class QObject;

// A window made from a nib whose visibility and title follow two preference
// keys, name + "_Visible" and name + "_Title". The first values given for a
// name stay: later windows of that name find them stored and keep them.
class OMNSBindingWindow
{
public:
    // Stores the defaults unless they are stored already, then builds the
    // nib of that name (OMNibRegistry) with the stored title, shown when the
    // stored visibility says so. A nib that is not registered, or that
    // builds nothing, is reported on standard error; the object stays usable
    // without a window.
    OMNSBindingWindow(const std::string& name, bool visible, const std::string& title);
    ~OMNSBindingWindow();

    OMNSBindingWindow(const OMNSBindingWindow&) = delete;
    OMNSBindingWindow& operator=(const OMNSBindingWindow&) = delete;

    // Stores each value only when its key holds none yet.
    void RegisterDefaults(bool visible, const std::string& title);
    // Stores the visibility and shows or hides the window to match.
    void SetVisibleDefault(bool visible);
    // The stored visibility; false when none is stored.
    bool IsVisibleDefault() const;

    const std::string& GetName() const { return mName; }
    // Null when the nib could not be built.
    QWidget* GetWindow() const { return mWindow.get(); }

    std::string GetVisibleKey() const { return mName + "_Visible"; }
    std::string GetTitleKey() const { return mName + "_Title"; }

private:
    std::string mName;
    std::unique_ptr<QWidget> mWindow;
    std::unique_ptr<QObject> mCloseWatcher;
};
