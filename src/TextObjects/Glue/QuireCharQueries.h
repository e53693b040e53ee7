#pragma once

#include "QuireDocumentRef.h"

#include <cstdint>

class OVQuireWrapper;

// Byte queries on a text's engine document (offsets in bytes, Mac OS Roman).

char GetQuireCharAt(quire_document_ref document, std::int32_t offset);
// False outside the text; the punctuation class of Mac OS Roman otherwise.
bool IsPunctuationAt(const OVQuireWrapper& text, std::int32_t offset);
bool IsBlankAt(const OVQuireWrapper& text, std::int32_t offset);
// A return, a blank or punctuation; false outside the text.
bool IsWordBreakAt(const OVQuireWrapper& text, std::int32_t offset);
