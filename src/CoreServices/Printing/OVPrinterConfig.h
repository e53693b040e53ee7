#pragma once

#include "OVStreamObject.h"

// A printer configuration slot that documents carry in their data; it holds
// nothing and reads and writes nothing.
class OVPrinterConfig : public OVStreamObject
{
public:
    OVPrinterConfig() = default;
    ~OVPrinterConfig() override;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
};
