/*
 * Reads a paragraph or a given text once, straightens its quotes and answers the offset questions
 * as if the whole text were one closed part. Derived classes may override these answers. The text
 * is a copy, so later edits of the script do not reach it.
 */
#include "OVTextElement.h"

#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"

namespace {

std::string StraightQuotesOf(std::string text)
{
    if (!text.empty())
        StraightenQuotesInRange(text.data(), text.data() + text.size());
    return text;
}

std::string ParagraphAtSelection(OVSPText* text)
{
    if (!text)
        return std::string();
    const OVRangeSpec paragraph(text->GetParagraphTextRange(text->GetSelection().mStart));
    return text->GetText(paragraph, false, false);
}

} // namespace

OVTextElement::OVTextElement(OVSPText* text)
    : mText(StraightQuotesOf(ParagraphAtSelection(text))), mSPText(text)
{}

OVTextElement::OVTextElement(OVSPText* text, const std::string& given)
    : mText(StraightQuotesOf(given)), mSPText(text)
{}

bool OVTextElement::IsAtOpenPartEnd(int /*offset*/) const
{
    return false;
}

int OVTextElement::GetListAt(int /*offset*/) const
{
    return 6;
}

int OVTextElement::GetPartEnd(int /*offset*/, bool keepTrailingBlanks) const
{
    // With "CUT" and two blanks after it, the end is 5 with the blanks kept and 3 without.
    const int end = static_cast<int>(mText.size());
    return keepTrailingBlanks ? end : BeforeBlanks(end);
}

int OVTextElement::GetNextList(int /*offset*/) const
{
    return 6;
}

int OVTextElement::BeforeBlanks(int end) const
{
    // Only spaces count, and a text of nothing but spaces gives 0.
    while (end > 0 && mText[static_cast<std::size_t>(end - 1)] == ' ')
        --end;
    return end;
}
