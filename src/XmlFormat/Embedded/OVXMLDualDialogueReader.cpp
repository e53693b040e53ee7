#include "OVXMLDualDialogueReader.h"

#include "OVElement.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextScript.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "XMLTextConversion.h"

#include <algorithm>
#include <string>

namespace {

const std::string kReadBlockRevision = "RevisionID";

// The start of the first Character paragraph after the first paragraph, or
// -1.
std::int32_t FindSecondCue(OVSPText& scratch)
{
    OVSPTextScript* script = scratch.GetScript();
    const std::int32_t length = scratch.GetTextLength();
    std::int32_t start = std::max(scratch.GetParagraphRange(0).mEnd, 1);
    while (script && start <= length) {
        if (script->GetElementTypeAt(OVTextPosition(start)) == OVElement::kCharacterType)
            return start;
        if (start == length)
            break;
        start = std::max(scratch.GetParagraphRange(start).mEnd, start + 1);
    }
    return -1;
}

// A column ended by an empty Scene Heading paragraph after a mark: what an
// empty right column was written as.
bool EndsWithEmptyHeading(OVSPText& scratch)
{
    OVSPTextScript* script = scratch.GetScript();
    const std::int32_t length = scratch.GetTextLength();
    return script && length > 0 && scratch.GetCharAt(length - 1) == '\r' &&
           script->GetElementTypeAt(OVTextPosition(length)) == OVElement::kSceneHeadingType;
}

} // namespace

OVXMLDualDialogueReader::OVXMLDualDialogueReader(OVXML* xml, OVSPText* host)
    : OVXMLSPEmbeddedRefNodeReader(nullptr, xml, host),
      mWalkText(std::make_unique<OVQuireText>(nullptr, nullptr))
{
    AdoptFactory(std::make_unique<OVXMLText>(xml, mWalkText.get()));
}

// The factory goes before the text it reads into.
OVXMLDualDialogueReader::~OVXMLDualDialogueReader()
{
    AdoptFactory(nullptr);
}

void OVXMLDualDialogueReader::MakeEmbeddedRef(OVSPText& scratch)
{
    const std::int32_t length = scratch.GetTextLength();
    const std::int32_t cue = FindSecondCue(scratch);
    std::unique_ptr<OVQuireText> left;
    std::unique_ptr<OVQuireText> right;
    if (cue >= 0) {
        left = scratch.CopyRange(OVRangeSpec(0, cue));
        // The mark that ended the left part.
        const std::int32_t leftLength = left->GetTextLength();
        if (leftLength > 0)
            left->RemoveText(OVRangeSpec(leftLength - 1, leftLength));
        right = scratch.CopyRange(OVRangeSpec(cue, length));
    } else {
        left =
            scratch.CopyRange(OVRangeSpec(0, EndsWithEmptyHeading(scratch) ? length - 1 : length));
        right = std::make_unique<OVQuireText>(nullptr, nullptr);
    }
    SetResult(
        std::make_shared<OVEmbeddedDualDialogue>(GetHostText(), left.release(), right.release()));
}

void OVXMLDualDialogueReader::ReadAttributes()
{
    int revision = 0;
    mRevision = ParseXMLInt(GetXML().GetAttribute(kReadBlockRevision), revision) && revision > 0
                    ? revision
                    : 0;
}

void OVXMLDualDialogueReader::Apply()
{
    OVSPText& host = *GetHostText();
    const std::int32_t at = host.GetTextLength();
    OVXMLSPEmbeddedRefNodeReader::Apply();
    // The block's characters carry only the revision read: whatever the
    // text before them was marked in is not theirs.
    if (host.GetEmbeddedRefAt(OVTextPosition(at)).GetType() == OVEmbeddedRef::kDualDialogue)
        host.SetFontDesc(OVFontDesc::MakeCustomStyle(mRevision), OVRangeSpec(at, at + 2), false,
                         false);
}
