/*
 * Makes an iterator at the scene's first paragraph, or a default-made one when the scene's text is
 * not its script's current text.
 */
#include "OVSPParagraphIterator.h"
#include "OVScene.h"
#include "OVScript.h"

OVSPParagraphIterator OVScene::GetFirstParagraph() const
{
    OVScript* script = GetScript();
    if (!mText || !script || script->GetText() != mText)
        return OVSPParagraphIterator();
    const OVGenericRange<int> range = GetRange();
    if (range.mStart > range.mEnd)
        return OVSPParagraphIterator();
    return OVSPParagraphIterator(script, range.mStart);
}
