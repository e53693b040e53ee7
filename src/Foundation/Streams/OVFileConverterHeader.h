#pragma once

#include <cstdint>

// The fixed record that opens a file of the converter format: the format's
// Mac file type as a packed code, then four small fields.
class OVFileConverterHeader
{
public:
    OVFileConverterHeader();
    virtual ~OVFileConverterHeader();

    std::uint32_t GetSignature() const { return mSignature; }
    std::int16_t GetFirstWord() const { return mFirstWord; }
    std::int16_t GetSecondWord() const { return mSecondWord; }
    std::int32_t GetThirdField() const { return mThirdField; }
    std::int32_t GetFourthField() const { return mFourthField; }

private:
    std::uint32_t mSignature;
    std::int16_t mFirstWord;
    std::int16_t mSecondWord;
    std::int32_t mThirdField;
    std::int32_t mFourthField;
};
