/*
 * Holds a document's ignored ranges and words, reads and writes both under fixed names, and shifts
 * the ranges as text is edited.
 */
#include "OVSpellCheckDocData.h"

#include "OVNamedValue.h"

#include <vector>

OVSpellCheckDocData::OVSpellCheckDocData()
{
    // Typing into an ignored word makes it a new word, to be checked again.
    mIgnoreRanges.SetInvalidateTouchedRanges(true);
}

OVSpellCheckDocData::~OVSpellCheckDocData() = default;

void OVSpellCheckDocData::Read(OVIStream& stream)
{
    ReadNamedObject(stream, "IgnoreRanges", mIgnoreRanges);
    std::vector<std::string> words;
    ReadNamedValue(stream, "IgnoreWords", words);
    // Adds to the words already held instead of replacing them.
    mIgnoreWords.insert(words.begin(), words.end());
}

void OVSpellCheckDocData::Write(OVOStream& stream)
{
    WriteNamedObject(stream, "IgnoreRanges", mIgnoreRanges);
    WriteNamedValue(stream, "IgnoreWords",
                    std::vector<std::string>(mIgnoreWords.begin(), mIgnoreWords.end()));
}

void OVSpellCheckDocData::AdjustOffsets(std::int32_t offset, std::int32_t delta)
{
    // A negative delta deletes the text before the offset: offset 10 with delta -3 removes 7 to
    // 10.
    if (delta >= 0)
        mIgnoreRanges.AdjustForInsert(offset, delta);
    else
        mIgnoreRanges.AdjustForDelete({offset + delta, offset});
}
