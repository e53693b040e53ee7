/*
 * Walks paragraphs by driving an OVParagraphIteratorImp held through a shared pointer. Comparison
 * reads its range and end flag, while prefix ++ and Advance change it for each iterator that
 * shares it. Postfix ++ and Distance work with a copy of the state.
 */
#include "OVParagraphIterator.h"

#include <utility>

OVParagraphIterator::OVParagraphIterator(std::shared_ptr<OVParagraphIteratorImp> state)
    : mState(std::move(state))
{}

bool OVParagraphIterator::operator==(const OVParagraphIterator& other) const
{
    // The end flag is compared before the ranges, because at the last paragraph an advance changes
    // the flag and not the range.
    if (mState->IsAtEnd() || other.mState->IsAtEnd())
        return mState->IsAtEnd() && other.mState->IsAtEnd();
    return mState->GetStart() == other.mState->GetStart() &&
           mState->GetEnd() == other.mState->GetEnd();
}

OVParagraphIterator& OVParagraphIterator::operator++()
{
    mState->Advance();
    return *this;
}

OVParagraphIterator OVParagraphIterator::operator++(int)
{
    OVParagraphIterator before(std::make_shared<OVParagraphIteratorImp>(*mState));
    mState->Advance();
    return before;
}

OVParagraphIterator OVParagraphIterator::Advance(std::int32_t n)
{
    // A zero or negative n leaves the state where it is.
    for (std::int32_t i = 0; i < n; ++i)
        mState->Advance();
    return *this;
}

std::int32_t OVParagraphIterator::Distance(const OVParagraphIterator& from,
                                           const OVParagraphIterator& to)
{
    OVParagraphIterator walker(std::make_shared<OVParagraphIteratorImp>(*from.mState));
    std::int32_t count = 0;
    while (walker != to) {
        // Tested after the comparison, so an end iterator can be reached: from the first of three
        // paragraphs to the end gives 3.
        if (walker->IsAtEnd())
            return -1;
        ++walker;
        ++count;
    }
    return count;
}
