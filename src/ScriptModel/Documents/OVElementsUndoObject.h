#pragma once

#include "OVElementList.h"
#include "OVUndoObject.h"

#include <memory>

class OVSPDocument;

// A change of a script's element settings: the list to put back. The
// element sheets are redefined in place, which the text's own format undo
// does not see, so the step restores the list and its sheets as a whole.
class OVElementsUndoObject : public OVUndoObject
{
public:
    OVElementsUndoObject(OVSPDocument& document, const OVElementList& elements);
    ~OVElementsUndoObject() override;

    std::unique_ptr<OVUndoObject> Undo() override;
    // The change is recorded when the object is made.
    bool IsEmpty() const override { return false; }
    bool CanMerge(int /*commandId*/, OVUndoObject* /*candidate*/) override { return false; }

private:
    OVSPDocument& mDocument;
    OVElementList mElements;
};
