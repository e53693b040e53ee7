#pragma once

#include "OVNameObject.h"

#include <string>

// One row of the Scribefill pop-up: a name and the letter that chooses it
// (0 for none; only the element list's rows have one). A row may show its
// name in another case than the one stored, as the paragraph draws it.
class OVScribefillListItem : public OVNameObject
{
public:
    OVScribefillListItem() = default;
    explicit OVScribefillListItem(const std::string& name, char shortcut = 0)
        : OVNameObject(name), mShortcut(shortcut)
    {}

    char GetShortcut() const { return mShortcut; }
    // "[A] Action" with a shortcut, else the name as shown.
    std::string GetRowText() const;
    // What the row shows in place of the name; empty shows the name.
    void SetShownName(const std::string& shown) { mShownName = shown; }

private:
    char mShortcut = 0;
    std::string mShownName;
};
