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
    const std::int32_t length = scratch.GetTextLength();
    const std::string bytes = scratch.GetText(OVRangeSpec(0, length), false, false);
    if (bytes.find_first_not_of('\r') != std::string::npos) {
        const std::unique_ptr<OVQuireText> copy = scratch.CopyRange(OVRangeSpec(0, length));
        copy->InsertTextAt("\r", OVTextPosition(copy->GetTextLength()));
        mScene->SetText(*copy);
    } else {
        // Nothing but marks, or nothing at all: one empty heading and its
        // mark. The marks stay in the scratch text, whose notes are the
        // host's.
        OVXMLScratchScript::ApplySceneHeading(scratch, 0);
        if (length == 0)
            scratch.InsertTextAt("\r", OVTextPosition(0));
        mScene->SetText(*scratch.CopyRange(OVRangeSpec(0, 1)));
    }
    SetResult(mScene);
}
