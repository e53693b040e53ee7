#pragma once

#include <string>

// One entry of a context menu. Items built for a list of choices carry
// negative ids; real command ids are positive, and 0 is the item that
// stands for no choice at all. Platforms add what only they show, such as
// images and submenus, in subclasses.
class OVContextMenuItem
{
public:
    // No choice: id 0, no title, disabled.
    OVContextMenuItem() = default;
    // An empty kind is a plain item.
    OVContextMenuItem(const std::string& title, int commandId, bool enabled, bool checked,
                      const std::string& kind);
    OVContextMenuItem(const OVContextMenuItem&) = default;
    OVContextMenuItem& operator=(const OVContextMenuItem&) = default;
    virtual ~OVContextMenuItem();

    const std::string& GetTitle() const { return mTitle; }
    int GetCommandId() const { return mCommandId; }
    bool IsEnabled() const { return mEnabled; }
    bool IsChecked() const { return mChecked; }
    const std::string& GetKind() const { return mKind; }

private:
    std::string mTitle;
    int mCommandId = 0;
    bool mEnabled = false;
    bool mChecked = false;
    std::string mKind;
};
