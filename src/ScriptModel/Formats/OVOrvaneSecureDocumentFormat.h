#pragma once

#include "OVSaveAsFormatImp.h"

// The secure document: the versions 5 to 7 image written while the document
// is marked secure, so that it carries the alternate signature and the
// security record's flag; nothing in it is enciphered. Only the file is
// secure: the document in memory stays editable.
class OVOrvaneSecureDocumentFormat : public OVSaveAsFormatImp
{
public:
    ~OVOrvaneSecureDocumentFormat() override;

    // "ovs".
    std::string GetExtension() const override;
    // String resource 228.
    std::string GetDescription() const override;
    // Marks the document secure, writes it as OVOVRFormat does (a new file
    // renamed over the target only when complete) and marks it not secure
    // again, also when the write throws; the exception then passes on.
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;
};
