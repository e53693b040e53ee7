#pragma once

#include <functional>

// The floating tool windows of higher subsystems that the application's
// actions show: the Find/Replace window, the Spelling and Thesaurus windows,
// the navigator and the speech panel. The shell cannot link them, so each
// subsystem fills its own entries at start-up; an entry left empty makes its
// action do nothing and its menu item disabled.
struct OVAppToolHandoffs
{
    // The one process-wide set of entries.
    static OVAppToolHandoffs& Get();

    // Find/Replace window

    // Spelling window

    // Thesaurus window

    // Navigator

    // Speech panel
};
