/*
 * Prints a text document's pages into the PDF job that the print context carries. ExportPDF needs
 * both a multi-page text and a job, switches to page view, sets the paper size and then runs
 * OVPrintQuireObject over the chosen range.
 */
#include "OVTextToPDFExportObject.h"

#include "OVMultiPageText.h"
#include "OVPDFExportException.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintQuireObject.h"
#include "OVPrintSpec.h"
#include "OVRTDocument.h"
#include "StPageView.h"

#include <cmath>

OVTextToPDFExportObject::~OVTextToPDFExportObject() = default;

void OVTextToPDFExportObject::ExportPDF(OVDocument* document, OVPrintContext& context)
{
    auto* textDocument = dynamic_cast<OVRTDocument*>(document);
    OVMultiPageText* text = textDocument ? textDocument->GetMultiPageText() : nullptr;
    // The cast gives null for a null document or one of another kind, so both end here too.
    if (!text || !context.GetImp())
        throw OVPDFExportException(false);
    StPageView pageView(text);
    // The paper is set before the printer runs; 8.5 by 11 inches become 612 by 792 points.
    context.GetImp()->SetPaperRect(
        OVGenericRect<int>(0, 0, static_cast<int>(std::lround(text->GetPaperWidth() * 72)),
                           static_cast<int>(std::lround(text->GetPaperHeight() * 72))));
    // A document without its platform half (a benchmark's, a report's) has
    // no print record and prints every page.
    std::string range;
    std::string jobName;
    if (textDocument->GetPlatformDocument()) {
        jobName = textDocument->GetTitle();
        OVPrintSpec spec = textDocument->GetPrintSpec();
        if (spec.GetImp())
            range = spec.GetPageRange();
    }
    OVPrintQuireObject printer(context, jobName, text, range);
    // Always unreported, so the base's Save tells the user, with the output's error number.
    if (!printer.Run())
        throw OVPDFExportException(false);
}
