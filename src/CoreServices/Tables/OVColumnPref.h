#pragma once

#include <string>

// One saved column of a navigator table: its name, its width and the name of
// its column type ("CharacterColumnType", "CharacterArcColumnType", or empty
// for a scene column).
struct OVColumnPref
{
    OVColumnPref() = default;
    OVColumnPref(const std::string& name, int width, const std::string& typeName)
        : mName(name), mWidth(width), mTypeName(typeName)
    {}

    std::string mName;
    int mWidth = 0;
    std::string mTypeName;
};

// The name the table code uses for the record.
namespace OVTableTypes {
using ColumnPrefs = OVColumnPref;
} // namespace OVTableTypes
