/*
 * Hides omitted-scene markers in the constructor and undoes it in the destructor, with the same
 * document toggle for both. mHid records that the first toggle took place. The document is not
 * owned and must outlive this object.
 */
#include "StHideOmittedScenes.h"

#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptNoteMgr.h"

namespace {

OVScriptNoteMgr* NoteMgrForOmittedScenes(OVSPDocument* document)
{
    OVSPText* text = document ? document->GetSPText() : nullptr;
    return text ? text->GetScriptNoteMgr() : nullptr;
}

} // namespace

StHideOmittedScenes::StHideOmittedScenes(OVSPDocument* document)
    : mDocument(document), mHid(false), mHasDirtyMark(false), mWasDirty(false)
{
    OVScriptNoteMgr* notes = NoteMgrForOmittedScenes(mDocument);
    if (!notes || notes->GetOmittedScenesHidden())
        return;
    // Read before the toggle, which itself marks the document modified.
    mHasDirtyMark = mDocument->GetPlatformDocument() != nullptr;
    mWasDirty = mHasDirtyMark && mDocument->IsDirty();
    mHid = true;
    mDocument->ToggleOmittedScenes();
}

StHideOmittedScenes::~StHideOmittedScenes()
{
    // The note manager is looked up again, so nothing is toggled if the text no longer has one.
    if (!mHid || !NoteMgrForOmittedScenes(mDocument))
        return;
    mDocument->ToggleOmittedScenes();
    // The toggles mark the document modified; a preview alone changed
    // nothing worth saving.
    if (mHasDirtyMark && !mWasDirty)
        mDocument->SetDirty(false);
}
