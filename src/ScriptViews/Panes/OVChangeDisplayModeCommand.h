#pragma once

#include "OVCommandImp.h"

class OVDisplayPane;

// Page View, Speed View or Normal View (display modes 0, 1, 2) for a
// script-text pane, from the View menu.
class OVChangeDisplayModeCommand : public OVCommandImp
{
public:
    // The pane is not owned.
    OVChangeDisplayModeCommand(OVDisplayPane* pane, int mode);
    ~OVChangeDisplayModeCommand() override;

    // Reports the mode's usage event. A new mode is set on the pane (which
    // lays the text out again, keeping the selection as far from the top of
    // the view as it was), then "change display mode" is posted from the
    // pane. Handled in every case.
    bool Execute() override;
    // Enabled when no live session runs and the pane allows the mode;
    // checked for the mode shown.
    bool UpdateUI(OVCommandUIObject& item) override;

    // The scroll that keeps the selection where it was across a change of
    // mode: the distance it moved on the screen, in the text's unscaled
    // units, truncated.
    static int CorrectionForScale(int before, int after, int scale);

protected:
    OVDisplayPane* GetPane() const { return mPane; }
    int GetMode() const { return mMode; }

private:
    OVDisplayPane* mPane;
    int mMode;
};
