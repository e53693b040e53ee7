#pragma once

// The formatting dialogs of a script: the program's own font dialog behind
// every font choice, Document > Elements... and Production > Scene
// Numbers..., which need the document commands of the shell above printing.
void InstallFormattingDialogParts();
void RemoveFormattingDialogParts();
