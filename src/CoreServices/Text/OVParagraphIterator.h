#pragma once

#include "OVParagraphIteratorImp.h"

#include <cstdint>
#include <memory>

class OVTextInterface;

// Walks the paragraphs of a text: from OVTextInterface::ParagraphAt while it
// differs from OVTextInterface::ParagraphsEnd; the walk visits the last
// paragraph too. Copies share the walk's state.
class OVParagraphIterator
{
public:
    explicit OVParagraphIterator(std::shared_ptr<OVParagraphIteratorImp> state);

    // Equal when both have left the last paragraph, or, when neither has,
    // when they stand on the same paragraph.
    bool operator==(const OVParagraphIterator& other) const;
    bool operator!=(const OVParagraphIterator& other) const { return !(*this == other); }

    OVParagraphIterator& operator++();
    // A snapshot of the position before the advance, with a state of its
    // own: a shared state would already show the next paragraph.
    OVParagraphIterator operator++(int);

    // The current paragraph.
    const OVParagraphIteratorImp* operator->() const { return mState.get(); }

    // Advances the shared state n times; answers another handle on it.
    OVParagraphIterator Advance(std::int32_t n);

    // The number of advances that lead from one iterator to the other,
    // counted on a copy of from's state; -1 when the walk leaves the last
    // paragraph without meeting to.
    static std::int32_t Distance(const OVParagraphIterator& from, const OVParagraphIterator& to);

private:
    std::shared_ptr<OVParagraphIteratorImp> mState;
};
