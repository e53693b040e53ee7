/*
 * Turns each callback of the XML parser into a line on standard output and sets a flag for the
 * caller to read.
 */
#include "OVXMLLoggingErrorHandler.h"

#include "XMLTextConversion.h"

#include <xercesc/sax/SAXParseException.hpp>

#include <iostream>

namespace OVXercesXMLErrorHandlers {

OVXMLLoggingErrorHandler::OVXMLLoggingErrorHandler() : mErrorSeen(false) {}

OVXMLLoggingErrorHandler::~OVXMLLoggingErrorHandler() = default;

void OVXMLLoggingErrorHandler::warning(const xercesc::SAXParseException& problem)
{
    Log("warning", problem);
}

void OVXMLLoggingErrorHandler::error(const xercesc::SAXParseException& problem)
{
    Log("error", problem);
}

void OVXMLLoggingErrorHandler::fatalError(const xercesc::SAXParseException& problem)
{
    Log("error", problem);
}

// The flag stays set, so a handler used for a second parse would still tell of the first one's
// problems.
void OVXMLLoggingErrorHandler::resetErrors() {}

void OVXMLLoggingErrorHandler::Log(const std::string& kind,
                                   const xercesc::SAXParseException& problem)
{
    std::cout << kind << ": parsing line " << problem.getLineNumber() << ": "
              << XMLTextToMacRoman(problem.getMessage()) << std::endl;
    // Warnings count too: one alone makes OVXercesXML::Validate answer false.
    mErrorSeen = true;
}

} // namespace OVXercesXMLErrorHandlers
