#pragma once

// Printing's part of the running program: the page drawer and the print
// panels, the script and text documents' print managers, and Save as PDF
// with the PDF export formats.
class OMPrintingSetup
{
public:
    static void Install();
    // Takes back everything Install put in place.
    static void Remove();
};
