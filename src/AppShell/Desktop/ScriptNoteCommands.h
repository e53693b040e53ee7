#pragma once

class OMScriptNoteTabController;
class OVScriptPaneInterface;

// The buttons of the navigator's script-note tab, carried out on the front
// script: the note they act on is the one the front script pane remembers
// for the tab. Each change is one undo step of the script.

// The display manager's front pane when it shows a script (the script text,
// its index cards or its outline); null otherwise.
OVScriptPaneInterface* GetFrontScriptPane();

// Sets, in this order: add a general note (a front script pane), remove and
// anchor (a selected note), the anchored indicator (the note's state, false
// without one), add a note in the script (the front pane shows the script
// text: display mode below 3). All false without a front script pane.
void UpdateScriptNoteTab(OMScriptNoteTabController& tab);

// Anchors the selected note at the start of the script text's selection, or
// takes an anchored note out of its paragraph: undo step 1026, recording the
// selection start when anchoring and the anchor paragraph when unanchoring;
// then "All Script Note Data Updated" with the note's id from the script
// text. Nothing without a script, a selected note and its manager.
void ChangeAnchoredState();
// Deletes the selected note: undo step 1022 recording its anchor paragraph
// (-1 for an unanchored note); "Doc Modified" from the script text; the
// front text display is brought up to date.
void RemoveScriptNote();
// Reports "Script Note" (in the script) or "General Note"; in undo step 1023
// selects the remembered note first, then makes a new note (anchored at the
// selection when inScript) under a new id; "Doc Modified" from the script
// text; the front text display is brought up to date.
void AddScriptNote(bool inScript);
