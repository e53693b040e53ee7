#pragma once

// Names of the notifications a script posts, with the script as sender.

// A paragraph's element changed.
inline constexpr const char* kElementChangedNotification = "Element Changed";
// The script's element list was replaced.
inline constexpr const char* kElementsChangedNotification = "elements changed";
// The scene list was rebuilt.
inline constexpr const char* kScriptChangedNotification = "Script Changed";
// The script is being destroyed.
inline constexpr const char* kScriptDestroyedNotification = "Script Destroyed";
// Queued by text changes: the scene list is rebuilt once per centre tick.
inline constexpr const char* kBuildSceneListAtIdleNotification = "build scene list at idle";
// The cast list dialog changed the sort kind: every scene's list is sorted
// again.
inline constexpr const char* kCastListSortOrderChangedNotification = "castlist sort order changed";
// A scene met a cast list not built yet; the value is its decimal offset.
inline constexpr const char* kRebuildSceneCastListNotification =
    "Rebuild Scene Cast List in Const function";
// The navigator should read the script again.
inline constexpr const char* kGeneralRefreshNavigatorNotification = "General Refresh Navigator";
// Posted by the script's text when the automatic CONT'D of a cue changed.
inline constexpr const char* kCharacterContinuedChangedNotification = "character continued changed";
