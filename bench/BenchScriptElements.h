#pragma once

// The benchmark script typed into a script: each paragraph in the element of
// its kind, laid out.

#include "BenchScript.h"
#include "OVElement.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#include <cstdint>
#include <memory>
#include <vector>

inline void FillScript(OVScript& script, std::int32_t pages)
{
    std::vector<BenchParagraph> paragraphs;
    OVSPText& text = *script.GetText();
    text.InsertTextAt(BenchScript(pages, &paragraphs), 0);
    for (const BenchParagraph& paragraph : paragraphs) {
        int type = OVElement::kActionType;
        switch (paragraph.kind) {
        case kBenchHeading:
            type = OVElement::kSceneHeadingType;
            break;
        case kBenchCue:
            type = OVElement::kCharacterType;
            break;
        case kBenchDialogue:
            type = OVElement::kDialogueType;
            break;
        case kBenchAction:
            break;
        }
        script.SetElementType(type, OVRangeSpec(paragraph.start, paragraph.start), true);
    }
    text.LayOutTo(text.GetLength());
    script.RebuildScenes();
}

// A new script of the default elements in page view, filled with the
// benchmark script of that many pages and laid out.
inline std::unique_ptr<OVScript> MakeFilledScript(std::int32_t pages)
{
    auto script = std::make_unique<OVScript>();
    BuildDefaultElements(script->GetElementList());
    script->ApplyElementStyles(false);
    script->GetText()->SetPageView();
    FillScript(*script, pages);
    return script;
}
