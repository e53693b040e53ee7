// unbuilt: the scene cast lists land with the cast-list work; until then a
// rebuilt list is empty.
#include "OVScene.h"

#include "OVSPParagraphRun.h"

OVCastList OVScene::GetCastList() const
{
    const OVSPParagraphRun* run = FindParagraphRun();
    return run ? run->GetCastList() : OVCastList();
}

void OVScene::RebuildCastList()
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetCastListBuilt(true);
}
