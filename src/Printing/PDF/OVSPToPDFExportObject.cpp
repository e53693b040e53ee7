/*
 * Prints a script into the PDF job that the print context carries. ExportPDF checks for a script
 * text and a job, puts the view guards in place, sets the paper size and lets OVPrintScript run
 * the pages. A failure leaves as an exception whose flag tells the base's Save whether the user
 * still has to be told.
 */
#include "OVSPToPDFExportObject.h"

#include "OVPDFExportException.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintScript.h"
#include "OVPrintSpec.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "StHideOmittedScenes.h"
#include "StHideScriptNotes.h"
#include "StPageView.h"

#include <cmath>

namespace {

// Rounds to the nearest point: 11.69 inches are 841.68 points and give 842, where a plain cast
// would give 841.
int PDFInchesToPoints(double inches)
{
    return static_cast<int>(std::lround(inches * 72));
}

} // namespace

OVSPToPDFExportObject::OVSPToPDFExportObject(bool includeTitlePage)
    : mIncludeTitlePage(includeTitlePage)
{}

OVSPToPDFExportObject::~OVSPToPDFExportObject() = default;

void OVSPToPDFExportObject::ExportPDF(OVDocument* document, OVPrintContext& context)
{
    auto* script = dynamic_cast<OVSPDocument*>(document);
    OVSPText* text = script ? script->GetSPText() : nullptr;
    if (!text || !context.GetImp())
        throw OVPDFExportException(false);
    // The three guards stay until the function ends, by return or by throw, and are undone in
    // reverse order.
    StHideScriptNotes hideNotes(script);
    StHideOmittedScenes hideOmitted(script);
    StPageView pageView(text);
    context.GetImp()->SetPaperRect(OVGenericRect<int>(
        0, 0, PDFInchesToPoints(text->GetPaperWidth()), PDFInchesToPoints(text->GetPaperHeight())));
    // A document without its platform half (a benchmark's, a report's) has
    // no print record and prints every page.
    std::string range;
    std::string jobName;
    if (script->GetPlatformDocument()) {
        jobName = script->GetTitle();
        OVPrintSpec spec = script->GetPrintSpec();
        if (spec.GetImp())
            range = spec.GetPageRange();
    }
    OVPrintScript printer(context, text, jobName, script->GetTitlePage(), range, mIncludeTitlePage);
    // When a page failed the flag is true, and the base's Save rethrows without a second message.
    if (!printer.Run())
        throw OVPDFExportException(printer.GetPageFailed());
}
