#pragma once

#include "OVExportObject.h"

// Writes the characters of the text as a text file, 1024 at a time: straight
// quotes, CR LF line ends, elements drawn in capitals in capitals.
class OVTextExportObject : public OVExportObject
{
public:
    static constexpr int kStepLength = 1024;

    OVTextExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name);

    int GetWorkCount() override;

protected:
    bool DoStep(int& position) override;
};
