#pragma once

// The names of the notifications around a script window's panes.
namespace SplitViewNotifications {

// A split-view command changed the layout; the sender is the split view (its
// OVSplitView part).
inline constexpr const char* kSplitViewChanged = "Split View Changed";
// The split view put a pane of another panel type in; the sender is the new
// pane's display pane.
inline constexpr const char* kSwitchPanelType = "switch panel type";
// A pane's display mode was changed by the user; the sender is the pane's
// display pane (its OVDisplayPane part).
inline constexpr const char* kChangeDisplayMode = "change display mode";

// A scene pane asks the script window to show its current card's scene in
// the script pane beside it; the sender is the scene pane's display pane.
inline constexpr const char* kGotToScene = "Got To Scene";
// Scenes were dropped in a scene pane; the sender is that pane (its display
// pane). The window brings the other pane up to date.
inline constexpr const char* kDragAndDropScene = "Drag and Drop Scene";

// The kind of the active pane changed; observers read it afresh.
inline constexpr const char* kActivePanelChanged = "Active Panel Changed";

} // namespace SplitViewNotifications
