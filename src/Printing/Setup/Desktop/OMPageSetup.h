#pragma once

// Page set-up's part of the running program: the script and text
// documents' Page Layout commands with their sheet, and every document's
// Watermark command with its sheet. The Header and Footer sheet opens
// through OMHeaderSheet::Open.
class OMPageSetup
{
public:
    static void Install();
    // Takes back everything Install put in place.
    static void Remove();
};
