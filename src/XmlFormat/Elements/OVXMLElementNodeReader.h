#pragma once

#include "OVXMLCollectionReader.h"

#include <string>

class OVElement;
class OVElementList;

// Merges the "ElementSettings" of a saved script into an element list: an
// element of the file replaces the list's element of the same type and
// display name, starting from it, so that what the file leaves out stays;
// an element the list lacks is added at the end, modelled on the list's
// Action element. Elements the file does not name stay as they were, and
// nothing is reported.
class OVXMLElementNodeReader : public OVXMLCollectionReader
{
public:
    // Both borrowed; the cursor stands on the node holding the elements.
    OVXMLElementNodeReader(OVXML* xml, OVElementList* elements);
    ~OVXMLElementNodeReader() override;

    // Every "ElementSettings" child, in document order; the cursor ends
    // where it started.
    void ReadElements();

protected:
    // One "ElementSettings"; one without a "Type" is passed over.
    void ReadElement() override;

private:
    // A default element named after "Type".
    OVElement ReadType() const;
    // A copy of the list's element of the same type and display name, else
    // a copy of Action under the name, with no shortcut, Action after
    // Return and as pagination, and no style sheet.
    OVElement FindOrCreateElement(const OVElement& read) const;
    // The valid fields of "FontSpec".
    void ReadFont(OVElement& element) const;
    // The valid fields of "ParagraphSpec"; space before from points to lines
    // of the element's font as just read.
    void ReadParagraphSpec(OVElement& element) const;
    void ReadBehavior(OVElement& element) const;
    // Whether an element of the list, as it stands now, has the shortcut.
    bool IsShortcutUsed(const std::string& shortcut) const;
    // Over the first element of the same type and display name, else at the
    // end.
    void StoreElement(const OVElement& element);
    // The first element of the list with the element's type and display
    // name; null when none has them.
    OVElement* FindSame(const OVElement& element) const;

    OVElementList* mElements;
};
