#pragma once

// The benchmark script typed into a script: each paragraph in the element of
// its kind, laid out.

#include "BenchScript.h"
#include "OVElement.h"
#include "OVMoreContinued.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#include <cstdint>
#include <memory>
#include <vector>

inline void FillScript(OVScript& script, std::int32_t pages, bool longSpeeches = false)
{
    std::vector<BenchParagraph> paragraphs;
    OVSPText& text = *script.GetText();
    text.InsertTextAt(BenchScript(pages, &paragraphs, longSpeeches), 0);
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

// MORE under a page that ends inside a speech and the cue with CONT'D over
// the next, as a new script of the program keeps them.
inline void KeepMoreAndContinued(OVScript& script)
{
    OVMoreContinued settings = script.GetMoreContinued();
    settings.SetString(OVMoreContinued::kDialogueBottom, "(MORE)");
    settings.SetFlag(OVMoreContinued::kDialogueBottom, true);
    settings.SetString(OVMoreContinued::kDialogueTop, "(CONT'D)");
    settings.SetFlag(OVMoreContinued::kDialogueTop, true);
    script.SetMoreContinued(settings);
}

// A new script of the default elements in page view, filled with the
// benchmark script of that many pages and laid out; where asked, with MORE
// and CONT'D kept as a new script of the program keeps them, and speeches
// long enough to run over page breaks.
inline std::unique_ptr<OVScript> MakeFilledScript(std::int32_t pages, bool moreAndContinued = false)
{
    auto script = std::make_unique<OVScript>();
    BuildDefaultElements(script->GetElementList());
    script->ApplyElementStyles(false);
    script->GetText()->SetPageView();
    if (moreAndContinued)
        KeepMoreAndContinued(*script);
    FillScript(*script, pages, moreAndContinued);
    return script;
}
