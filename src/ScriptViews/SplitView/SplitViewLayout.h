#pragma once

#include "OVSplitViewState.h"

class OVSplitView;

// A script window's pane layout taken from its split view and given back to
// one: the document keeps it between sessions.
namespace SplitViewLayout {

// The split view's layout as it stands: divider, orientation, each pane's
// panel type and display mode, the active pane. Not signed: the window
// built it, not a reader of values.
OVSplitViewState Capture(OVSplitView& splitView);

// Gives the split view the layout, then the layout's panel lock to its
// commands. A split view without a pane gets its first pane before it is
// split, so that the second pane has one to be made from. Answers whether
// the split view shows the layout's panes after it: a panel type that cannot
// be made here leaves an empty window or the script where the scenes should
// be, and the caller gives the window its default layout instead.
bool ApplyTo(const OVSplitViewState& state, OVSplitView& splitView);

} // namespace SplitViewLayout
