#pragma once

#include "OVSaveAsFormatImp.h"

// The versions 5 to 7 binary document: the document's image as its Write
// gives it, after the primary signature of a data stream.
class OVOVRFormat : public OVSaveAsFormatImp
{
public:
    ~OVOVRFormat() override;

    // "ovr".
    std::string GetExtension() const override;
    // String resource 233.
    std::string GetDescription() const override;
    // Writes the image into a new file beside the target and renames it over
    // the target, which need not exist: a failure leaves the target as it
    // was, removes the new file and passes the file or stream exception on.
    // A copy is saved like any other file: the document keeps its own. The
    // image comes from the installed exporter of the type identifier, which
    // tells the writer about the older format first; without one the
    // document writes it itself.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;

    // The type identifier the exporters know the format by.
    static const char* GetTypeIdentifier();

    // The image of the document over the file's whole content, as Save
    // writes it.
    static void WriteImage(OVDocument& document, const OVFileSpec& file);
};
