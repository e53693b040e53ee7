#pragma once

#include <xercesc/sax/ErrorHandler.hpp>

#include <string>

namespace OVXercesXMLErrorHandlers {

// Hears the problems the XML parser meets. With reporting on, each one is
// shown in a message box with its line and column; otherwise the caller
// learns of them only through the parser's error count.
class OVXMLParseErrorHandler : public xercesc::ErrorHandler
{
public:
    explicit OVXMLParseErrorHandler(bool report);
    ~OVXMLParseErrorHandler() override;

    void warning(const xercesc::SAXParseException& problem) override;
    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void resetErrors() override;

private:
    void Report(const std::string& kind, const xercesc::SAXParseException& problem) const;

    bool mReport;
};

} // namespace OVXercesXMLErrorHandlers
