#pragma once

// What script panes post about themselves.

// A pane's selection moved into other scenes; the sender is the pane.
inline constexpr const char* kSelectedSceneChangedNotification = "selected scene changed";
