/*
 * Formats each parser problem and its position as the text of a message box, or drops it when
 * reporting is off.
 */
#include "OVXMLParseErrorHandler.h"

#include "OVDialogFactory.h"
#include "OVDialogType.h"
#include "XMLTextConversion.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <string>

namespace OVXercesXMLErrorHandlers {

OVXMLParseErrorHandler::OVXMLParseErrorHandler(bool report) : mReport(report) {}

OVXMLParseErrorHandler::~OVXMLParseErrorHandler() = default;

void OVXMLParseErrorHandler::warning(const xercesc::SAXParseException& problem)
{
    Report("Warning", problem);
}

void OVXMLParseErrorHandler::error(const xercesc::SAXParseException& problem)
{
    Report("Non-Fatal Error", problem);
}

void OVXMLParseErrorHandler::fatalError(const xercesc::SAXParseException& problem)
{
    Report("Fatal Error", problem);
}

// Nothing is remembered from one problem to the next, so there is nothing to reset.
void OVXMLParseErrorHandler::resetErrors() {}

void OVXMLParseErrorHandler::Report(const std::string& kind,
                                    const xercesc::SAXParseException& problem) const
{
    if (!mReport)
        return;
    const std::string text = kind + " " + XMLTextToMacRoman(problem.getMessage()) + " on line " +
                             std::to_string(problem.getLineNumber()) + " and column " +
                             std::to_string(problem.getColumnNumber());
    OVDialogFactory::ShowMessageBox(text, "", 0, OVDialogType(), nullptr, "", "");
}

} // namespace OVXercesXMLErrorHandlers
