#pragma once

#include "OVDirectory.h"

#include <string>

// Free functions that join the spelling engine to the program: where its
// dictionaries lie, and its text conversions.

// The language's folder inside the dictionaries folder; when there is none,
// the first folder found walking the dictionaries folder; otherwise an empty
// folder object.
OVDirectory GetLanguageFolder(const std::string& language);

// The folder of the user dictionary for the name (a language, or a
// dictionary file name, whose main-lexicon extension is cut off) inside the
// user's versioned data folder, created when missing.
OVDirectory GetUserDictionaryFolder(const std::string& name);

// Mac OS Roman text in the kit's character set: at most its first 9,999
// characters, curly quotes straightened. Unconverted when no kit is
// installed.
std::string ToEngineText(const std::string& text, int characterSet);

// Kit text back in Mac OS Roman, at most 255 characters, up to the first
// NUL.
std::string FromEngineText(const std::string& text, int characterSet);

// Adds the word to the engine's ignore cache as it is, in capitals, in title
// case and in lower case; true when any of them went in.
bool IgnoreWordAllCases(const std::string& word);
