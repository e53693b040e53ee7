#pragma once

#include <memory>

class OVEmbeddedRef;

// An embedded object taken out of a text, kept until it is put back; the
// holder owns it. The value travels with it for whoever took it out.
class OVEmbedRefHolder
{
public:
    OVEmbedRefHolder(std::unique_ptr<OVEmbeddedRef> ref, int value);
    virtual ~OVEmbedRefHolder();

    OVEmbedRefHolder(const OVEmbedRefHolder&) = delete;
    OVEmbedRefHolder& operator=(const OVEmbedRefHolder&) = delete;

    OVEmbeddedRef* GetRef() const { return mRef.get(); }
    int GetValue() const { return mValue; }

private:
    std::unique_ptr<OVEmbeddedRef> mRef;
    int mValue;
};
