#pragma once

// The export factory and the text, HTML, converter and script-based-editing
// formats at their places in the export lists.
void InstallExportFormats();
void RemoveExportFormats();
