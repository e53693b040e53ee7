#pragma once

#include "OVUserDictionary.h"

#include <cstddef>
#include <string>
#include <vector>

class OVGlossaSpeller;

// The user dictionary of one spelling language: the file
// "User Dictionary.ovdct" in its folder, one Mac OS Roman word a line. Its
// words are taught to the open spelling dictionary as it opens and as they
// are added.
class OVGlossaUserDictionary : public OVUserDictionary
{
public:
    static constexpr char kFileName[] = "User Dictionary.ovdct";

    // Opens the file in the folder (a path ending in "/"), creating it when
    // missing. A file that cannot be read, or holds lines no dictionary
    // writes (a NUL byte, a word too long), is first moved aside whole to
    // GetSetAsidePath; the new file holds the words that could be read. The
    // speller must outlive the dictionary. Throws OVFileException when no
    // file can be had; a file that cannot be moved aside stays untouched.
    OVGlossaUserDictionary(const std::string& folderPath, OVGlossaSpeller& speller);
    ~OVGlossaUserDictionary() override;

    // The word as the dictionaries keep it: one trailing "!", "." or "?"
    // cut, then one trailing and one leading apostrophe.
    static std::string TrimWord(std::string word);
    // Where a damaged file at the path goes: "<path>.bad", or when that is
    // taken "<path>.bad 2", "<path>.bad 3" and so on.
    static std::string GetSetAsidePath(const std::string& path);

    // Adds the trimmed word; a word already held is not added twice. The
    // file is replaced whole; when that fails the word is not added.
    void AddWord(const std::string& word) override;
    // Words that are empty, hold a line break, are 64 bytes or longer or
    // repeat one before them are left out. The list is written whole to a
    // new file that then takes the old one's place.
    bool SetWords(const std::vector<std::string>& words) override;
    bool RemoveWord(const std::string& word) override;
    std::vector<std::string> GetWords() const override;
    // The longest word kept, in bytes.
    static constexpr std::size_t kMaxWordLength = 63;
    bool IsOpen() const override { return mOpen; }

    std::string GetPath() const { return mPath; }

private:
    void Teach(const std::string& word);
    void SetAside();
    // Writes the words as the file's whole content; false on failure.
    bool Store(const std::vector<std::string>& words);

    std::string mPath;
    OVGlossaSpeller& mSpeller;
    std::vector<std::string> mWords;
    bool mOpen;
};
