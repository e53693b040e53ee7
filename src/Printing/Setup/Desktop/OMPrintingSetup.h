#pragma once

// Printing's part of the running program: the page drawer and the print
// panels, and the script and text documents' print managers. Save as PDF
// joins the PDF export formats to their dialogs in the program itself.
class OMPrintingSetup
{
public:
    static void Install();
    // Takes back everything Install put in place.
    static void Remove();
};
