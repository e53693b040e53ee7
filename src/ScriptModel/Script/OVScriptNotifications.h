#pragma once

// Names of the notifications a script posts, with the script as sender.

// A paragraph's element changed.
inline constexpr const char* kElementChangedNotification = "Element Changed";
// The script's element list was replaced.
inline constexpr const char* kElementsChangedNotification = "elements changed";
// A scene found its cast list not built yet and cannot build it itself; the
// argument is the decimal offset of the scene's heading.
inline constexpr const char* kRebuildSceneCastListNotification =
    "Rebuild Scene Cast List in Const function";
