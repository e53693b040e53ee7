#pragma once

// Hands the parts of the subsystems above the shell to the layers below that
// call them, before anything opens: the script panes' keys, the screenplay
// rules by which every script text breaks its pages, printing, and how
// script texts draw their revisions, scene numbers and note icons. The
// program's main calls it, and so does the probe that drives the program from
// its entry.
void InstallProgramParts();
// Takes back what must not outlive the program's run (printing's hand-offs,
// the page revision indexer).
void RemoveProgramParts();
