#pragma once

#include "OVGenericRange.h"

#include <vector>

class OVQuireText;
class OVXML;

// The embedded objects of a paragraph and the "Offset" values of its user
// data. The file counts a paragraph's characters without its embedded
// objects, the text with them; these functions turn one into the other.

// The ranges of the embedded objects in [start, end) of the text, in text
// order, relative to start.
std::vector<OVGenericRange<int>> FindParagraphObjects(const OVQuireText& text,
                                                      const OVGenericRange<int>& range);

// The file's offset of a text offset: the characters of the objects before
// it left out. An offset on an object (at its start, inside or at its end)
// becomes the object's place in the file.
int ObjectFreeOffset(int offset, const std::vector<OVGenericRange<int>>& objects);
// The text offset of a file's offset: the characters of the objects before
// it counted again. An offset at an object's place stays before the object,
// as inserted text leaves an offset before it.
int ObjectInclusiveOffset(int offset, const std::vector<OVGenericRange<int>>& objects);

// Turns the numeric "Offset" of the cursor's element and of every element
// inside it from text offsets into file offsets (toFile) or back. Values
// that are not numbers or are negative are left alone; the cursor comes
// back to where it stood.
void MapUserDataOffsets(OVXML& xml, const std::vector<OVGenericRange<int>>& objects, bool toFile);
