#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OMDocument;
class OMNSDocument;
class OVMemObject;

// Makes the desktop documents for the document controller's documents: from
// a file's bytes, or empty. The application installs the one instance; it
// knows the script and text document classes.
class OMDocumentFactory : public OVAbstractSingleton<OMDocumentFactory>
{
public:
    ~OMDocumentFactory() override;

    // A document read from the bytes of a file. The extension (without the
    // dot) names the kind of file; the display name is the file's name as
    // the user sees it. Null when the bytes cannot be opened: the factory
    // has then told the user why, when there was something to tell.
    virtual std::unique_ptr<OMDocument> CreateDocument(OMNSDocument& host, const std::string& data,
                                                       const std::string& extension,
                                                       const std::string& displayName) = 0;
    // An empty script document bound to the host; the flag goes to the
    // document.
    virtual std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool flag) = 0;
    // An empty text document bound to the host.
    virtual std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool flag) = 0;
    // The path of the stationery a new document starts from.
    virtual std::string GetStationeryURL() = 0;
    // Writes the document in the type (not the native one) into the buffer,
    // for a file of that name; answers whether it could.
    virtual bool WriteForType(OMDocument& document, const std::string& type,
                              const std::string& fileName, OVMemObject& buffer) = 0;
};
