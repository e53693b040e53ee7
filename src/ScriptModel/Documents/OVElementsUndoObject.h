#pragma once

#include "OVElementList.h"
#include "OVUndoObject.h"

#include <memory>
#include <string>
#include <vector>

class OVSPDocument;

// A change of a script's element settings: the list to put back. The
// element sheets are redefined in place, which the text's own format undo
// does not see, so the step restores the list and its sheets as a whole,
// and gives every paragraph the element it had when the step was made (an
// element the change dropped took its paragraphs to Action).
class OVElementsUndoObject : public OVUndoObject
{
public:
    // The document's paragraphs are read now, as the list stands.
    OVElementsUndoObject(OVSPDocument& document, const OVElementList& elements);
    ~OVElementsUndoObject() override;

    std::unique_ptr<OVUndoObject> Undo() override;
    // The change is recorded when the object is made.
    bool IsEmpty() const override { return false; }
    bool CanMerge(int /*commandId*/, OVUndoObject* /*candidate*/) override { return false; }

private:
    void RestoreParagraphElements();

    OVSPDocument& mDocument;
    OVElementList mElements;
    // The name of each paragraph's element, in text order; empty for none.
    std::vector<std::string> mParagraphElements;
};
