#pragma once

// Names of the notifications the script document observes besides the
// text's and the script's own.

// The paper of a paged text changed; the sender is the text.
inline constexpr const char* kPageSizeChangedNotification = "Page Size has changed";
// Something of the script's outside its text changed; the sender is the
// script text.
inline constexpr const char* kDocModifiedNotification = "Doc Modified";
// A scene's title, summary, colour or cast list changed.
inline constexpr const char* kScenePropertiesChangedNotification = "scene properties changed";
// A script note's data changed; the value is its id.
inline constexpr const char* kScriptNoteDataUpdatedNotification = "Script Note Data Updated";
