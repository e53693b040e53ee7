/*
 * Hears the serialiser's problems, shows them on request and tells it whether to go on.
 */
#include "OVXMLWriteErrorHandler.h"

#include "OVDialogFactory.h"
#include "OVDialogType.h"
#include "XMLTextConversion.h"

#include <xercesc/dom/DOMError.hpp>

namespace OVXercesXMLErrorHandlers {

OVXMLWriteErrorHandler::OVXMLWriteErrorHandler(bool report) : mReport(report) {}

OVXMLWriteErrorHandler::~OVXMLWriteErrorHandler() = default;

bool OVXMLWriteErrorHandler::handleError(const xercesc::DOMError& error)
{
    if (mReport) {
        const std::string text = "Error saving file " + XMLTextToMacRoman(error.getMessage());
        OVDialogFactory::ShowMessageBox(text, "", 0, OVDialogType(), nullptr, "", "");
    }
    // True lets the writer continue. The answer does not depend on mReport, so a silent handler
    // stops at the same problems as a reporting one.
    return error.getSeverity() != xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR;
}

} // namespace OVXercesXMLErrorHandlers
