#pragma once

// Hands the parts of the subsystems above the shell to the layers below that
// call them, before anything opens: the script panes' keys, the screenplay
// rules by which every script text breaks its pages, printing, Save as PDF,
// how script texts draw their revisions, scene numbers and note icons, and the
// upkeep done while the writer pauses. The program's main calls it, and so do
// the probes that drive the program from its entry.
void InstallProgramParts();
// Takes back what must not outlive the program's run (printing's and Save as
// PDF's hand-offs, the page revision indexer, the upkeep makers).
void RemoveProgramParts();
