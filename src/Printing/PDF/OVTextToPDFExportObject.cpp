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
    if (!text || !context.GetImp())
        throw OVPDFExportException(false);
    StPageView pageView(text);
    context.GetImp()->SetPaperRect(
        OVGenericRect<int>(0, 0, static_cast<int>(std::lround(text->GetPaperWidth() * 72)),
                           static_cast<int>(std::lround(text->GetPaperHeight() * 72))));
    OVPrintSpec spec = textDocument->GetPrintSpec();
    const std::string range = spec.GetImp() ? spec.GetPageRange() : std::string();
    OVPrintQuireObject printer(context, textDocument->GetTitle(), text, range);
    if (!printer.Run())
        throw OVPDFExportException(false);
}
