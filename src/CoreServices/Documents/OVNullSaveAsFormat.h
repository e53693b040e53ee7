#pragma once

#include "OVSaveAsFormatImp.h"

// The format that stands for "no format": no extension, no description, and
// saving writes nothing.
class OVNullSaveAsFormat : public OVSaveAsFormatImp
{
public:
    ~OVNullSaveAsFormat() override;

    std::string GetExtension() const override;
    std::string GetDescription() const override;
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override;
};
