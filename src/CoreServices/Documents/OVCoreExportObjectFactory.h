#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVCoreExportObject;
class OVDocument;
class OVFileStream;
class OVMemObject;

// Makes the exporter of a type identifier. Import and export installs the
// one factory at start-up; none is installed before.
class OVCoreExportObjectFactory : public OVAbstractSingleton<OVCoreExportObjectFactory>
{
public:
    // The exporter writing the document in the type into the file or memory
    // (a memory object is emptied first); null for a type that has no
    // exporter yet. The name ends the progress message.
    virtual std::unique_ptr<OVCoreExportObject> CreateExportObject(const std::string& type,
                                                                   OVDocument* document,
                                                                   const std::string& name,
                                                                   OVFileStream& file) = 0;
    virtual std::unique_ptr<OVCoreExportObject> CreateExportObject(const std::string& type,
                                                                   OVDocument* document,
                                                                   const std::string& name,
                                                                   OVMemObject& memory) = 0;
};
