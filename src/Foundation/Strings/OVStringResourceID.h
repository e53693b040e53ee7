#pragma once

#include <string>
#include <utility>

// Names one text of the resource files: the list it belongs to and its
// position in that list, counted from 0. Identifiers are process-wide
// constants; the texts themselves are looked up when needed
// (GetResourceString in OVStringResourceMgr.h).
struct OVStringResourceID
{
    OVStringResourceID(std::string tableName, int entryIndex)
        : table(std::move(tableName)), index(entryIndex)
    {}

    std::string table;
    int index;
};
