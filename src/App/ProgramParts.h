#pragma once

// Hands the parts of the subsystems above the shell to the layers below that
// call them, before anything opens: the script panes' keys, and the
// screenplay rules by which every script text breaks its pages. The program's
// main calls it, and so does the probe that drives the program from its entry.
void InstallProgramParts();
