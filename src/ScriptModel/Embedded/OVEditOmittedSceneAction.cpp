/*
 * Puts the omitted scene back into the script, provided its marker still stands at the stored
 * offset.
 */
#include "OVEditOmittedSceneAction.h"

#include "OVEmbeddedRef.h"
#include "OVSPText.h"
#include "OVTextPosition.h"

OVEditOmittedSceneAction::~OVEditOmittedSceneAction() = default;

void OVEditOmittedSceneAction::Run(const OVMouseEvent&)
{
    if (mText && mText->GetEmbeddedRefAt(mOffset).GetType() == OVEmbeddedRef::kOmittedScene)
        mText->UnomitSceneAt(mOffset);
}
