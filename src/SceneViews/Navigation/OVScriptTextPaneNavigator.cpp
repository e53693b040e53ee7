/*
 * Moves the selection of a script's text display to a scene or a note. Both ways first reach the
 * script text through the display and give up if a link is missing. The note's way uses the
 * selection as a working cursor, so the order of its calls matters.
 */
#include "OVScriptTextPaneNavigator.h"

#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVSentenceRangeSpec.h"
#include "OVTextDisplay.h"

namespace {

OVSPText* ScriptTextOf(OVTextDisplay* display)
{
    // Null for a missing display and for one whose text is not script text.
    return display ? dynamic_cast<OVSPText*>(display->GetTextInterface()) : nullptr;
}

} // namespace

void OVScriptTextPaneNavigator::GoToScene(int sceneIndex)
{
    auto* display = dynamic_cast<OVTextDisplay*>(mPane);
    OVSPText* text = ScriptTextOf(display);
    auto* script = text ? dynamic_cast<OVScript*>(text->GetScript()) : nullptr;
    // An index outside the list names no heading: the caret stays.
    if (!script || sceneIndex < 0 || sceneIndex >= script->GetSceneCount())
        return;
    const int start = script->GetScene(sceneIndex).GetRange().mStart;
    // Start and end are equal, so this is a caret and selects no text.
    const OVRangeSpec caret(start, start);
    display->SetSelection(caret, false);
    display->ScrollToShow(0, caret);
}

void OVScriptTextPaneNavigator::GoToScriptNote(int noteId, bool scroll)
{
    auto* display = dynamic_cast<OVTextDisplay*>(mPane);
    OVSPText* text = ScriptTextOf(display);
    OVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr() : nullptr;
    if (!notes)
        return;
    const std::shared_ptr<OVScriptNote> note = notes->FindScriptNote(noteId);
    if (!note)
        return;
    const int paragraph = notes->GoToScriptNote(note);
    // A note no paragraph carries leaves the selection as it was.
    if (paragraph < 0)
        return;

    // Walk back sentence by sentence so that the view shows some text
    // above the note's paragraph.
    OVGenericRange<int> context(paragraph, paragraph);
    // Stops after five sentences or at the start of the text, where start - 1 would be negative.
    for (int i = 0; i < kContextSentences && context.mStart > 0; ++i) {
        // The sentence is looked up from the selection, so the caret goes first to just before the
        // context. If that starts at 200, the caret goes to 199.
        text->SetSelectionRange(OVRangeSpec(context.mStart - 1, context.mStart - 1), false);
        context = text->GetRange(OVSentenceRangeSpec(kSelectionRangeSpec));
    }
    display->SetSelection(OVRangeSpec(context), false);
    if (scroll)
        display->ScrollToShow(0, OVRangeSpec(context));

    // The paragraph range below is also taken from the selection. Without this step it would be
    // found from the context above the note.
    display->SetSelection(OVRangeSpec(paragraph, paragraph), false);
    display->SetSelection(OVRangeSpec(text->GetRange(OVParagraphRangeSpec(
                              OVParagraphRangeSpec::kWithReturn, kSelectionRangeSpec))),
                          false);
}
