#pragma once

#include <string>

class OVRTDocument;
class OVSPDocument;

// The roads by which the document factory opens a plain-text file: as a
// script through OVTextImportObject, or as a text document through
// OVTextCleaner.

// The file's bytes as the importers read them: a valid UTF-8 file that holds
// bytes from 0x80 converted to Mac OS Roman ("?" where it has no character,
// a leading byte-order mark dropped), any other file taken as Mac OS Roman.
std::string PlainTextAsMacRoman(const std::string& bytes);
// Whole, shortest-form sequences only, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8Text(const std::string& bytes);

// Answers whether the import ran to its end; a cancelled one answers false.
// A script is made from the bytes as they stand, converted a line at a time.
bool ImportPlainTextIntoScript(OVSPDocument& document, const std::string& bytes,
                               const std::string& displayName);
bool ImportPlainTextIntoText(OVRTDocument& document, const std::string& bytes,
                             const std::string& displayName);

// Into the model's import hand-offs, for plain-text files.
void InstallPlainTextImporters();
void RemovePlainTextImporters();
