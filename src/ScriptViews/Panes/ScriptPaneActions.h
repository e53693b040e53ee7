#pragma once

#include <string>

// An action a script pane answers from the menus, and what its items carry.

// Makes the caret's paragraphs the element the sending item names.
inline const std::string kChangeElementAction = "performChangeElement:";
// The property of an element item that holds the element's name as it is,
// without the title's escaped "&".
inline constexpr const char* kElementNameProperty = "orvaneElementName";

// The script pane's commands, and the actions of the toolbar's bookmark and
// revision segments (the item's data is the segment's command id).
inline const std::string kAddBookmarkAction = "addBookmark:";
inline const std::string kNextBookmarkAction = "nextBookmark:";
inline const std::string kPreviousBookmarkAction = "previousBookmark:";
inline const std::string kEditBookmarksAction = "editBookmarks:";
inline const std::string kSelectSceneAction = "selectScene:";
inline const std::string kMoresAndContinuedsAction = "moresAndContinueds:";
inline const std::string kNamesDatabaseAction = "namesDatabase:";
inline const std::string kNextRevisionAction = "nextRevision:";
inline const std::string kPreviousRevisionAction = "previousRevision:";
inline const std::string kBookmarkSegmentAction = "bookmarkSegmentedControlPressed:";
inline const std::string kRevisionSegmentAction = "toolbarRevisionButtons:";
