#include "OVSPCommandHndlr.h"

#include "OVPredefinedRangeSpecs.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"

OVSPCommandHndlr::~OVSPCommandHndlr() = default;

OVSPDocument& OVSPCommandHndlr::GetSPDocumentOfHandler()
{
    return dynamic_cast<OVSPDocument&>(*GetDocument());
}

void OVSPCommandHndlr::SetScriptNotesHidden(bool hidden, int kind)
{
    OVSPText* text = GetSPDocumentOfHandler().GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    if (kind == kScriptNoteMarkers) {
        if (notes->GetScriptNotesHidden() == hidden)
            return;
        notes->SetScriptNotesHidden(hidden);
    } else if (kind == kOmittedSceneMarkers) {
        if (notes->GetOmittedScenesHidden() == hidden)
            return;
        notes->SetOmittedScenesHidden(hidden);
    } else {
        return;
    }
    // The markers take room in the lines: the lines are built again.
    text->InvalidateRange(kDocumentRangeSpec);
    text->Refresh();
}

void OVSPCommandHndlr::ToggleOmittedScenes()
{
    OVSPDocument* document = &GetSPDocumentOfHandler();
    OVSPText* text = document->GetSPText();
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    SetScriptNotesHidden(!notes->GetOmittedScenesHidden(), kOmittedSceneMarkers);
    document->SetDirty(true);
}
