#pragma once

#include "OVCoreEmbeddedRef.h"

#include <string>

// An embedded reference that carries a text.
class OVCoreStringEmbeddedRef : public OVCoreEmbeddedRef
{
public:
    OVCoreStringEmbeddedRef(const std::string& data, const std::string& type);
    ~OVCoreStringEmbeddedRef() override;

    // The kind under "Type", then the text under "Data".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetData() const { return mData; }
    void SetData(const std::string& data) { mData = data; }

private:
    std::string mData;
};
