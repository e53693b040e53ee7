#pragma once

// The desktop side of the wait cursor: an application-wide override cursor,
// stacked so that nested wait cursors restore correctly.
class OMWaitCursor
{
public:
    // Pushes the wait cursor when show is set, pops it otherwise. Does
    // nothing before the GUI application exists.
    static void Show(bool show);

    // Makes every wait cursor of the program use this one; Remove undoes it.
    static void Install();
    static void Remove();
};
