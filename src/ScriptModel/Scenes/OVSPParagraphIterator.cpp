/*
 * Steps through paragraph objects held by shared pointer: an increment swaps in the paragraph that
 * the current one gives as next, so a copied iterator keeps the paragraph it had.
 */
#include "OVSPParagraphIterator.h"

#include "OVSPParagraph.h"
#include "OVScript.h"

OVSPParagraphIterator::OVSPParagraphIterator() : mParagraph(std::make_shared<OVSPParagraph>()) {}

OVSPParagraphIterator::OVSPParagraphIterator(OVScript* script, int offset)
    : mParagraph(script ? std::make_shared<OVSPParagraph>(offset, script->GetText())
                        : std::make_shared<OVSPParagraph>()),
      mScript(script)
{}

OVSPParagraphIterator& OVSPParagraphIterator::operator++()
{
    mParagraph = mParagraph->GetNext();
    return *this;
}

bool OVSPParagraphIterator::operator==(const OVSPParagraphIterator& other) const
{
    // End markers are settled first, so their text and offset play no part.
    if (mParagraph->IsAtEnd())
        return other.mParagraph->IsAtEnd();
    if (other.mParagraph->IsAtEnd())
        return false;
    return mParagraph->GetScriptText() == other.mParagraph->GetScriptText() &&
           mParagraph->GetOffset() == other.mParagraph->GetOffset();
}
