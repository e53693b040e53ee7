#pragma once

#include <memory>

class OVKeyEvent;
class OVKeyNavigatorImp;

// Turns the navigation keys (arrows, Home, End, Page Up, Page Down) with
// their modifiers into selection moves and scrolling, after the convention
// of one platform; its implementation carries the moves out.
class OVKeyNavigator
{
public:
    // Takes ownership of the implementation; without one no key is handled.
    explicit OVKeyNavigator(OVKeyNavigatorImp* imp);
    virtual ~OVKeyNavigator();

    OVKeyNavigator(const OVKeyNavigator&) = delete;
    OVKeyNavigator& operator=(const OVKeyNavigator&) = delete;

    // False for keys that are not navigation keys, and whenever the
    // convention leaves the key to someone else.
    virtual bool HandleKey(const OVKeyEvent& event) = 0;
    virtual bool IsMacStyle() const = 0;

protected:
    OVKeyNavigatorImp* Imp() const { return mImp.get(); }

private:
    std::unique_ptr<OVKeyNavigatorImp> mImp;
};

// Navigator styles.
inline constexpr int kWindowsKeyNavigatorStyle = 0;
inline constexpr int kMacKeyNavigatorStyle = 1;

// A navigator of the style that owns the implementation, or null (and the
// implementation deleted) for an unknown style.
OVKeyNavigator* CreateKeyNavigator(int style, OVKeyNavigatorImp* imp);
