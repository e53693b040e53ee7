#include "OVPDFExportObject.h"

#include "OVDialogFactory.h"
#include "OVDocument.h"
#include "OVFileSpec.h"
#include "OVPDFExportException.h"
#include "OVPDFFactory.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVStringResource.h"

namespace {

constexpr int kPDFFormatDescriptionText = 227;
// Follows the file's name.
constexpr int kPDFNotSavedText = 65060;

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
    OVPDFFactory* factory = OVPDFFactory::Instance();
    if (!document || !factory)
        return;
    OVPrintContext context(factory->NewPDFContext(*document, file));
    if (!context.GetImp())
        return;
    try {
        ExportPDF(document, context);
    } catch (const OVPDFExportException& failure) {
        if (!failure.IsReported())
            OVDialogFactory::ShowMessageBox(
                file.GetName() + OVStringResource(kPDFNotSavedText).GetString(), std::string(),
                OVDialogFactory::kOKButtons, kStopDialogType, nullptr);
        throw;
    }
}

void OVPDFExportObject::ExportPDF(OVDocument*, OVPrintContext&) {}
