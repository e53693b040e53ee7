#pragma once

// The names of the notifications about a pane becoming or stopping being the
// one the writer works in.
inline constexpr const char* kPaneActivatedNotification = "Pane Activated";
inline constexpr const char* kPaneDeactivatedNotification = "Pane Deactivated";
