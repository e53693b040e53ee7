#pragma once

#include "OVFinder.h"

// Steps to the next or previous place of a revision set: its revised text,
// adjacent runs as one, or the place of text deleted in it.
class OVRevisionFinder : public OVFinder
{
public:
    OVRevisionFinder() = default;
    ~OVRevisionFinder() override;

    // The set of the name, the active set for an empty name; none, nothing.
    // Next searches from the selection's end, Previous from its start; a
    // search that finds exactly the selection (the same range, or the same
    // deletion place) searches again one character further, so that the
    // caret at a revised word's first character selects the whole word and
    // a one-character run just before the caret is found. What is found is
    // selected and scrolled into view; nothing found changes nothing and
    // does not beep.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;
};
