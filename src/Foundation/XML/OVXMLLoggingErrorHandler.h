#pragma once

#include <xercesc/sax/ErrorHandler.hpp>

#include <string>

namespace OVXercesXMLErrorHandlers {

// Writes each problem the XML parser meets to standard output, one line
// each ("warning: parsing line 3: ..." or "error: parsing line 3: ..."),
// and remembers that there was one. Used for checking against a schema.
class OVXMLLoggingErrorHandler : public xercesc::ErrorHandler
{
public:
    OVXMLLoggingErrorHandler();
    ~OVXMLLoggingErrorHandler() override;

    void warning(const xercesc::SAXParseException& problem) override;
    void error(const xercesc::SAXParseException& problem) override;
    void fatalError(const xercesc::SAXParseException& problem) override;
    void resetErrors() override;

    // Whether any warning or error came.
    bool HasSeenError() const { return mErrorSeen; }

private:
    void Log(const std::string& kind, const xercesc::SAXParseException& problem);

    bool mErrorSeen;
};

} // namespace OVXercesXMLErrorHandlers
