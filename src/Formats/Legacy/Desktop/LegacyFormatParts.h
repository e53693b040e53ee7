#pragma once

// What the program installs for the templates and the versions 5 to 7
// formats: the two template formats in the export lists, the versions 5 to 7
// save and open prompt windows, and the open prompt as the document
// factory's hand-off before it reads such a file.
void InstallLegacyFormatParts();
void RemoveLegacyFormatParts();
