#pragma once

// File > Save as PDF...: the dialogs of import and export over the PDF
// formats of printing, which do not know each other; the program joins
// them here. Also the PDF member of the documents' Save As and export lists.
void InstallSaveAsPDFParts();
void RemoveSaveAsPDFParts();
