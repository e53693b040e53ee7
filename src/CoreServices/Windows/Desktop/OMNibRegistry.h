#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

// Windows are built in code here. A nib is a named builder of one window,
// registered by the code that owns the window's layout, so that a window can
// be made by name.
class OMNibRegistry
{
public:
    using Builder = std::function<std::unique_ptr<QWidget>()>;

    // Replaces the builder of that name.
    static void Register(const std::string& name, Builder builder);
    static void Remove(const std::string& name);
    static bool Has(const std::string& name);
    // A new window of the nib, owned by the caller; null when no builder has
    // that name or it built nothing.
    static std::unique_ptr<QWidget> Instantiate(const std::string& name);
};
