/*
 * Runs the typed-over selection through a temporary text span and hands back the bounds the span
 * ends up with.
 */
#include "OVScriptTextSpanAdjuster.h"

#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptTextSpan.h"

OVGenericRange<int> OVScriptTextSpanAdjuster::Adjust(OVSPText& text,
                                                     const OVGenericRange<int>& selection)
{
    auto* script = dynamic_cast<OVScript*>(text.GetScript());
    // The span works on the script's own text, so any other text keeps its selection.
    if (!script || script->GetText() != &text)
        return selection;
    OVScriptTextSpan span(script, OVRangeSpec(selection));
    span.AdjustForReplace();
    // Read only after the adjustment, which may delete text and so shift both offsets.
    return {span.GetStart(), span.GetEnd()};
}
