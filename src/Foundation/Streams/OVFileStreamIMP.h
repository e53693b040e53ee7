#pragma once

#include "OVStreamIMP.h"

class OVFileStream;

// The byte store over a file stream that the caller owns, so that typed
// streams read and write files.
class OVFileStreamIMP : public OVStreamIMP
{
public:
    explicit OVFileStreamIMP(OVFileStream* stream);
    ~OVFileStreamIMP() override;

    std::int32_t GetPosition() const override;
    // Beyond the size is a programming error (OVAssert): stored lengths are
    // checked before they move a store.
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    void SetSize(std::int32_t size) override;
    // Copies up to length bytes: fewer at the end of the file.
    void Read(void* destination, std::int32_t length) override;
    void Write(const void* source, std::int32_t length) override;

private:
    OVFileStream* mStream;
};
