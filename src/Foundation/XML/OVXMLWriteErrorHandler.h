#pragma once

#include <xercesc/dom/DOMErrorHandler.hpp>

namespace OVXercesXMLErrorHandlers {

// Hears the problems the XML writer meets while it serialises a document.
// With reporting on, each one is shown in a message box. The writer goes on
// after any problem that is not fatal.
class OVXMLWriteErrorHandler : public xercesc::DOMErrorHandler
{
public:
    explicit OVXMLWriteErrorHandler(bool report);
    ~OVXMLWriteErrorHandler() override;

    bool handleError(const xercesc::DOMError& error) override;

private:
    bool mReport;
};

} // namespace OVXercesXMLErrorHandlers
