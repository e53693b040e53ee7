#pragma once

// The navigator's Script Notes tab joined to what lies above the navigator:
// its four buttons run the application shell's note operations on the front
// script, a click on a note icon brings the tab forward, and the note finder
// selects rows in its table.
void InstallScriptNoteTabParts();
void RemoveScriptNoteTabParts();
