#pragma once

#include <utility>

// Position-based access to one of a script's Scribefill word lists,
// whatever the class of its entries. A position is {index, tag}; only the
// index is used, and an operation answering a position answers the one it
// was given.
template <class T> class OVBaseListAdapter
{
public:
    using Position = std::pair<int, int>;

    OVBaseListAdapter() = default;
    OVBaseListAdapter(const OVBaseListAdapter&) = default;
    OVBaseListAdapter& operator=(const OVBaseListAdapter&) = default;
    virtual ~OVBaseListAdapter() = default;

    // A copy before the entry at the index.
    virtual void Insert(const Position& position, const T& entry) = 0;
    virtual Position Erase(const Position& position) = 0;
    // Null at or past the count; a negative index is out of range
    // (std::out_of_range).
    virtual const T* GetAt(int index) const = 0;
    virtual T* GetAt(int index) = 0;
    virtual int GetCount() const = 0;
};
