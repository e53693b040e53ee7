#pragma once

#include "OVNameObject.h"

#include <string>

// One row of the Scribefill pop-up: a name and the letter that chooses it
// (0 for none; only the element list's rows have one).
class OVScribefillListItem : public OVNameObject
{
public:
    OVScribefillListItem() = default;
    explicit OVScribefillListItem(const std::string& name, char shortcut = 0)
        : OVNameObject(name), mShortcut(shortcut)
    {}

    char GetShortcut() const { return mShortcut; }
    // "[A] Action" with a shortcut, else the name.
    std::string GetRowText() const;

private:
    char mShortcut = 0;
};
