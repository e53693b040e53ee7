#pragma once

// Names of the notifications a text posts, with its OVTextInterface view as
// the sender.
inline constexpr const char* kTextChangedNotification = "Text Changed";
inline constexpr const char* kSelectionChangedNotification = "Selection Changed";
inline constexpr const char* kScrollPositionChangedNotification = "Scroll Position Changed";
inline constexpr const char* kAppearanceChangedNotification = "Appearance Changed";
inline constexpr const char* kFontChangedNotification = "Font Changed";
inline constexpr const char* kParagraphStyleChangedNotification = "Paragraph Style Changed";
inline constexpr const char* kCheckMaxScrollNotification = "Check to see if max scroll changed";
inline constexpr const char* kTextAboutToDrawNotification = "Text About To Draw";
inline constexpr const char* kUndoOccurredNotification = "Undo Occurred";
inline constexpr const char* kSceneNumbersChangedNotification = "Scene Numbers Changed";
// The text looks different where its characters did not change (marks put on
// or taken off words): every view of it draws again.
inline constexpr const char* kTextLookChangedNotification = "Text Look Changed";
