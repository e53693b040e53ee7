#pragma once

#include <string>

// What the text documents post, without a sender unless told.
inline const std::string kDocumentIsBeingOpenedNotification = "document is being opened";
inline const std::string kDocumentHasFinishedOpeningNotification = "document has finished opening";
// Posted by a document as it goes, with the document's OVSubject as sender.
inline const std::string kDocumentClosedNotification = "document closed";
// Posted while the XML text of a document is built for saving.
inline const std::string kDocumentIsBeingSavedNotification = "document is being saved";
