#pragma once

#include "O4NavigatorPrefPack.h"
#include "O4PackObject.h"

#include <array>
#include <cstdint>

// A version-4 script's preferences: eleven values, the navigator's
// settings when a byte run follows them, and a last value.
class O4DocumentPref : public O4PackObject
{
public:
    static constexpr std::size_t kValueCount = 11;

    O4DocumentPref();
    ~O4DocumentPref() override;

    void Unpack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    std::array<std::int16_t, kValueCount> mValues{};
    O4NavigatorPrefPack mNavigator;
    std::int16_t mLast = 0;
};
