#pragma once

#include "OVMemObject.h"
#include "OVStreamIMP.h"

#include <string>

// A byte store over one preference value of the program's domain: the value
// is loaded when the store is made and, when anything was written, stored
// back whole, and written to disk, when the store is destroyed. A store that
// was only read never writes. A value under the key that is not a byte blob
// reads as an empty store.
class OMPreferencesStreamIMP : public OVStreamIMP
{
public:
    explicit OMPreferencesStreamIMP(const std::string& key);
    ~OMPreferencesStreamIMP() override;

    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    void Read(void* destination, std::int32_t length) override;
    void Write(const void* source, std::int32_t length) override;

private:
    void Load();
    void Save();

    OVMemObject mBuffer;
    std::string mKey;
    bool mIsDirty;
};
