#pragma once

#include <set>
#include <string>

class OVQuireText;
class OVTextInterface;

// The thesaurus window's result text: what the thesaurus knows of a word,
// written into a small rich text of the window's own. Each meaning is a
// numbered paragraph (part of speech, inflection, definition) followed by
// its labelled word lists; a word without meaning gets a notice and the
// thesaurus words that resemble it. Every piece is inserted at the
// selection, so the text grows at its end, each in the style set just
// before it.

// Rewrites the text for the word; an empty word leaves it empty.
void RenderThesaurusResult(const std::string& word, OVQuireText* text);
// The insertion style becomes Times 12, plain, black on white.
void SetPlainThesaurusStyle(OVQuireText* text);
// The words in the set's order, plain, joined by ", ".
void WriteThesaurusWordList(OVQuireText* text, const std::set<std::string>& words);

// The list item the selection's start lies in: items end at return, comma
// and colon; the characters before its first letter or digit are skipped.
// A caret after the last character picks the last item. Empty when the
// item holds no letter or digit.
std::string ThesaurusItemAtSelection(OVTextInterface& text);
