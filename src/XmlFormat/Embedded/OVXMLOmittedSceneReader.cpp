#include "OVXMLOmittedSceneReader.h"

#include "OVEmbeddedOmittedScene.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextPosition.h"
#include "OVXMLScratchScript.h"
#include "OVXMLText.h"

#include <string>

OVXMLOmittedSceneReader::OVXMLOmittedSceneReader(OVXML* xml, OVSPText* host)
    : OVXMLSPEmbeddedRefNodeReader(nullptr, xml, host),
      mScene(std::make_shared<OVEmbeddedOmittedScene>())
{
    SetResult(mScene);
    AdoptFactory(std::make_unique<OVXMLText>(xml, mScene->GetQuireText()));
}

// The factory goes before the text it reads into.
OVXMLOmittedSceneReader::~OVXMLOmittedSceneReader()
{
    AdoptFactory(nullptr);
}

void OVXMLOmittedSceneReader::MakeEmbeddedRef(OVSPText& scratch)
{
    if (scratch.GetTextLength() > 0) {
        const std::unique_ptr<OVQuireText> copy =
            scratch.CopyRange(OVRangeSpec(0, scratch.GetTextLength()));
        copy->InsertTextAt("\r", OVTextPosition(copy->GetTextLength()));
        mScene->SetText(*copy);
    } else {
        OVXMLScratchScript::ApplySceneHeading(scratch, 0);
        scratch.InsertTextAt("\r", OVTextPosition(0));
        mScene->SetText(scratch);
    }
    SetResult(mScene);
}
