#pragma once

#include "OVBaseListAdapter.h"
#include "OVCharacter.h"

#include <type_traits>
#include <vector>

// The adapter over a list whose entries are of class U, a kind of T; the
// list is not owned. A character list made from a plain name object takes
// a new character of that id and name, without an actor.
template <class T, class U> class OVDerivedListAdapter : public OVBaseListAdapter<T>
{
public:
    using Position = typename OVBaseListAdapter<T>::Position;

    explicit OVDerivedListAdapter(std::vector<U>* list) : mList(list) {}

    void Insert(const Position& position, const T& entry) override
    {
        mList->insert(mList->begin() + position.first, Convert(entry));
    }
    Position Erase(const Position& position) override
    {
        mList->erase(mList->begin() + position.first);
        return position;
    }
    const T* GetAt(int index) const override
    {
        if (index >= GetCount())
            return nullptr;
        return &mList->at(static_cast<std::size_t>(index));
    }
    T* GetAt(int index) override
    {
        if (index >= GetCount())
            return nullptr;
        return &mList->at(static_cast<std::size_t>(index));
    }
    int GetCount() const override { return static_cast<int>(mList->size()); }

private:
    static U Convert(const T& entry)
    {
        if constexpr (std::is_same_v<T, U>) {
            return entry;
        } else {
            if (const U* same = dynamic_cast<const U*>(&entry))
                return *same;
            return U(entry);
        }
    }

    std::vector<U>* mList;
};
