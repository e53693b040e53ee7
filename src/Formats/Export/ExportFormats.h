#pragma once

// The export factory and the RTF, text, HTML, converter, script-based-editing
// and tab-delimited formats at their places in the export lists.
void InstallExportFormats();
void RemoveExportFormats();
