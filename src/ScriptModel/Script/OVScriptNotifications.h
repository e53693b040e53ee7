#pragma once

// Names of the notifications a script posts, with the script as sender.

// A paragraph's element changed.
inline constexpr const char* kElementChangedNotification = "Element Changed";
// The script's element list was replaced.
inline constexpr const char* kElementsChangedNotification = "elements changed";
