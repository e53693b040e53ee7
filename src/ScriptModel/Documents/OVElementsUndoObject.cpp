#include "OVElementsUndoObject.h"

#include "OVNullUndoObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVUndoMgr.h"

OVElementsUndoObject::OVElementsUndoObject(OVSPDocument& document, const OVElementList& elements)
    : mDocument(document), mElements(elements)
{}

OVElementsUndoObject::~OVElementsUndoObject() = default;

std::unique_ptr<OVUndoObject> OVElementsUndoObject::Undo()
{
    OVScript* script = mDocument.GetScript();
    OVSPText* text = mDocument.GetSPText();
    if (!script || !text)
        return nullptr;
    auto opposite = std::make_unique<OVElementsUndoObject>(mDocument, script->GetElementList());
    // Paragraphs of an element the list drops become Action in steps of
    // their own; while this step replays they must not become steps.
    OVUndoMgr* manager = text->GetUndoMgr();
    const bool suspend = manager && !manager->HasOpenGroup();
    if (suspend)
        manager->SetOpenGroup(std::make_unique<OVNullUndoObject>());
    mDocument.SetElements(mElements);
    if (suspend)
        manager->SetOpenGroup(nullptr);
    return opposite;
}
