#pragma once

#include "OVStreamObject.h"

// Whether a document is a secure document. Stored inside the document as one
// unkeyed bool.
class OVDocumentSecurity : public OVStreamObject
{
public:
    OVDocumentSecurity();
    ~OVDocumentSecurity() override;

    OVDocumentSecurity(const OVDocumentSecurity&) = default;
    OVDocumentSecurity& operator=(const OVDocumentSecurity&) = default;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    bool IsSecure() const { return mIsSecure; }
    void SetSecure(bool secure) { mIsSecure = secure; }

    // Only the flag counts; the object id does not.
    bool operator==(const OVDocumentSecurity& other) const { return mIsSecure == other.mIsSecure; }
    bool operator!=(const OVDocumentSecurity& other) const { return !(*this == other); }

private:
    bool mIsSecure;
};
