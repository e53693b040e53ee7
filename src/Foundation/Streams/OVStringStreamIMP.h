#pragma once

#include "OVStreamIMP.h"

#include <string>

// The byte store over a string that the caller owns, with a position of its
// own that is not clamped to the string.
class OVStringStreamIMP : public OVStreamIMP
{
public:
    explicit OVStringStreamIMP(std::string& text);
    // Reads the string in place, without a copy; writing or resizing it is
    // an internal error.
    explicit OVStringStreamIMP(const std::string& text);
    ~OVStringStreamIMP() override;

    std::int32_t GetPosition() const override;
    void SetPosition(std::int32_t position) override;
    std::int32_t GetSize() const override;
    // New bytes are zero.
    void SetSize(std::int32_t size) override;
    void Read(void* destination, std::int32_t length) override;
    // Overwrites at the position and extends the string where the bytes run
    // past its end. Writing from beyond the end is an internal error.
    void Write(const void* source, std::int32_t length) override;

private:
    const std::string& mText;
    // Null for a store that only reads.
    std::string* mWritable;
    std::int32_t mPosition;
};
