#pragma once

#include "OVXMLUserDataCollection.h"

#include <functional>
#include <string>

class OVXML;
class OVXMLText;

// Elements the program keeps without reading them: copied whole into a user
// data collection when a document is read and written back unchanged.

// The element name of a document's user data, under the text part.
inline const std::string kUserDocumentDataElement = "UserDocumentData";
// The element name of a paragraph's user data, under its "Paragraph".
inline const std::string kUserParagraphDataElement = "UserParagraphData";

// A new item: a document of its own whose root "root" holds a deep copy of
// the element the cursor stands on. The cursor does not move.
OVXMLUserDataCollection::Item MakeUserDataItem(const OVXML& cursor);

// Appends a deep copy of each element the item's root holds under the
// output cursor's node, in order; the output cursor does not move. When
// given, the visitor sees each copy (the cursor on it) once it is in place,
// so a writer can change the copy and leave the item alone.
void WriteUserDataItem(const OVXMLUserDataCollection::Item& item, OVXML& out,
                       const std::function<void(OVXML&)>& visitCopy = {});

// Appends a new item to the collection for every child of the cursor's node
// that has exactly that name, in document order, also when other elements
// stand between them. The cursor ends where it started.
void ReadUserDataElements(OVXML& xml, OVXMLText* factory, OVXMLUserDataCollection& collection,
                          const std::string& name);
