#include "OVPDFExportObject.h"

#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVPDFExportException.h"
#include "OVPDFFactory.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVSaveFailure.h"
#include "OVStringResource.h"

namespace {

constexpr int kPDFFormatDescriptionText = 227;

} // namespace

OVPDFExportObject::~OVPDFExportObject() = default;

std::string OVPDFExportObject::GetExtension() const
{
    return "pdf";
}

std::string OVPDFExportObject::GetDescription() const
{
    return OVStringResource(kPDFFormatDescriptionText).GetString();
}

void OVPDFExportObject::Save(OVDocument* document, const OVFileSpec& file, bool)
{
    const bool fileExisted = IsFileAtPath(file.GetPath());
    OVPDFFactory* factory = OVPDFFactory::Instance();
    OVPrintContext context(factory && document ? factory->NewPDFContext(*document, file) : nullptr);
    try {
        // Without a PDF job nothing can be written: saying nothing would
        // pass for a file saved.
        if (!context.GetImp())
            throw OVPDFExportException(false);
        ExportPDF(document, context);
    } catch (const OVPDFExportException& failure) {
        if (failure.IsReported())
            throw;
        // The output's own failure (a full disk, say) names its cause.
        const int error = context.GetImp() ? context.GetImp()->GetOutputErrorNumber() : 0;
        ReportFileNotSaved(file.GetPath(), fileExisted, error, nullptr);
        throw OVPDFExportException(true);
    }
}

void OVPDFExportObject::ExportPDF(OVDocument*, OVPrintContext&) {}
