/*
 * Walks back one paragraph at a time from a position, finding each paragraph's element through its
 * style sheet, until a Character paragraph gives the cue or some other element shows that the
 * position is in no speech.
 */
#include "SpeakingCharacter.h"

#include "CharacterCue.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVTextPosition.h"

std::string FindSpeakingCharacter(OVElementList& elements, OVSPText& text, std::int32_t position)
{
    for (;;) {
        const OVGenericRange<int> paragraph = text.GetParagraphTextRange(position);
        const OVTextPosition start(paragraph.mStart);
        const int type = OVElement::GetTypeCode(
            elements.FindByStyleSheetID(text.GetStyleSheetID(OVRangeSpec(&start))));
        if (type == OVElement::kCharacterType)
            return StripCharacterExtension(text.GetText(OVRangeSpec(paragraph), false, false));
        if (type != OVElement::kParentheticalType && type != OVElement::kDialogueType)
            return "";
        // A start of 0 or 1 ends the walk, so the step back never asks for an offset below 1.
        if (paragraph.mStart < 2)
            return "";
        // With a start of 12 the next round looks at offset 11, the end of the paragraph before.
        position = paragraph.mStart - 1;
    }
}
