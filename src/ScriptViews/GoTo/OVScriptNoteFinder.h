#pragma once

#include "OVFinder.h"

#include <cstdint>
#include <functional>

// Steps to the script's notes: Next to the first note in the text order of
// the paragraphs that anchor notes, Previous to the last, wherever the caret
// stands. The navigator shows the note; the selection collapses.
class OVScriptNoteFinder : public OVFinder
{
public:
    // Selects the note's row in the navigator's script-note table, which
    // posts "Select ScriptNote"; the navigator installs it. An empty one
    // takes it away.
    using NoteRowSelector = std::function<void(std::int32_t noteID)>;
    static void SetNoteRowSelector(NoteRowSelector selector);

    OVScriptNoteFinder() = default;
    ~OVScriptNoteFinder() override;

    // The first (kNext) or last paragraph that anchors a note gives its
    // first note, whose row the navigator selects; then the caret goes to
    // the selection's end (kNext) or start, scrolled into view. No paragraph
    // runs: nothing; no note: a beep. The name is not used.
    void FindNext(int direction, OVTextDisplay* display, const std::string& name) override;
};
