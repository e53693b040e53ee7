#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class OVXML;

// XML elements that the program does not interpret but keeps and writes back
// unchanged: an ordered list of items, each a cursor over a small document
// of its own whose root holds one copied element.
class OVXMLUserDataCollection
{
public:
    using Item = std::shared_ptr<OVXML>;
    using Items = std::vector<Item>;

    OVXMLUserDataCollection() = default;

    // Appends the item; the order of arrival is the order of writing.
    void Add(Item item) { mItems.push_back(std::move(item)); }
    void Clear() { mItems.clear(); }

    bool IsEmpty() const { return mItems.empty(); }
    std::size_t GetCount() const { return mItems.size(); }
    const Item& GetItem(std::size_t index) const { return mItems.at(index); }

    Items::const_iterator begin() const { return mItems.begin(); }
    Items::const_iterator end() const { return mItems.end(); }

private:
    Items mItems;
};
