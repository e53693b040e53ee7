/*
 * Turns a pane's cached selection into scenes of its script. The queries fetch the script and the
 * text afresh through GetSPText and give an empty result when either is missing. The scene list,
 * the current scene and the change test share one rule: a return that ends a non-empty selection
 * belongs to the scene it closes.
 */
#include "OVScriptDisplay.h"

#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"

#include <algorithm>

OVScriptDisplay::~OVScriptDisplay() = default;

OVScript* OVScriptDisplay::GetScript()
{
    OVSPText* text = GetSPText();
    return text != nullptr ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
}

void OVScriptDisplay::RedrawScene(const OVScene&) {}

std::vector<OVScene> OVScriptDisplay::ScenesOfRange(const OVGenericRange<int>& range)
{
    OVScript* script = GetScript();
    OVSPText* text = GetSPText();
    if (script == nullptr || text == nullptr)
        return {};
    OVGenericRange<int> trimmed = range;
    // A paragraph selected with its return ends its scene there.
    if (trimmed.mEnd > trimmed.mStart && text->GetCharAt(trimmed.mEnd - 1) == '\r')
        --trimmed.mEnd;
    // With a return at offset 24, a selection from 10 to 25 is collected as 10 to 24, so offset
    // 25, where the next scene may start, stays out of reach.
    const OVScript::Scenes scenes = script->CollectScenes(OVRangeSpec(trimmed));
    return {scenes.begin(), scenes.end()};
}

std::vector<OVScene> OVScriptDisplay::GetSelectedScenes()
{
    return ScenesOfRange(GetSelection());
}

OVScene OVScriptDisplay::GetCurrentScene()
{
    OVScript* script = GetScript();
    OVSPText* text = GetSPText();
    if (script == nullptr || text == nullptr)
        return {};
    const OVGenericRange<int> selection = GetSelection();
    int position = selection.mEnd;
    // Only a non-empty selection steps back: a bare caret at 25 asks for the scene at 25, even
    // when a return stands at 24.
    if (selection.mEnd > selection.mStart && position > 0 && text->GetCharAt(position - 1) == '\r')
        --position;
    return script->GetScene(script->GetSceneIndexAt(position));
}

void OVScriptDisplay::CompareSelectedScenes(const OVGenericRange<int>& oldRange,
                                            const OVGenericRange<int>& newRange)
{
    if (GetScript() == nullptr)
        return;
    // Scenes start at paragraphs: a caret that stays in its paragraph (a
    // typed key) stays in its scene, which is then not walked.
    if (OVSPText* text = GetSPText();
        text != nullptr && oldRange.mStart == oldRange.mEnd && newRange.mStart == newRange.mEnd) {
        const int length = text->GetTextLength();
        const auto paragraphOf = [&](int offset) {
            // The clamp keeps a range remembered from before a deletion from asking for a
            // paragraph beyond the end of the text.
            return text->GetParagraphRange(std::clamp(offset, 0, length)).mStart;
        };
        if (paragraphOf(oldRange.mStart) == paragraphOf(newRange.mStart))
            return;
    }
    // Both ranges are resolved in the script as it is now, and the lists must match in order and
    // length for nothing to be posted.
    if (ScenesOfRange(newRange) != ScenesOfRange(oldRange))
        PostSelectedSceneChanged();
}
