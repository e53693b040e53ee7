#pragma once

#include <cstdint>

// One tab stop of a ruler or paragraph. The third value is carried along
// unchanged.
class OVTabstop
{
public:
    // Type 0 is no tab; 1 to 4 are the four tab kinds.
    OVTabstop(std::int32_t position, std::int32_t type, std::int32_t value);

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetType() const { return mType; }
    void SetType(std::int32_t type) { mType = type; }
    std::int32_t GetValue() const { return mValue; }
    void SetValue(std::int32_t value) { mValue = value; }

private:
    std::int32_t mPosition;
    std::int32_t mType;
    std::int32_t mValue;
};
