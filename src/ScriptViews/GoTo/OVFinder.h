#pragma once

#include <string>

class OVTextDisplay;

// Moves the selection of a text display to something found: a page, a
// scene, a revision, a script note, a paragraph of an element, a bookmark.
// The find dialog's Go To page owns one of each kind; the Next and Previous
// Revision commands make one for a single step. Without a display, or
// without a script text, a finder does nothing.
class OVFinder
{
public:
    // The directions of FindNext.
    static constexpr int kNext = 0;
    static constexpr int kPrevious = 1;

    OVFinder() = default;
    virtual ~OVFinder();

    OVFinder(const OVFinder&) = default;
    OVFinder& operator=(const OVFinder&) = default;

    // Goes to what the target names; nothing here.
    virtual void Find(const std::string& target, OVTextDisplay* display);
    // Goes to the next (kNext) or previous (kPrevious) one, of the kind the
    // name says where the kind needs one; nothing here.
    virtual void FindNext(int direction, OVTextDisplay* display, const std::string& name);
};
