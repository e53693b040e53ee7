#include "OVGlossaUserDictionary.h"

#include "OVFileException.h"
#include "OVGlossaSpeller.h"
#include "OVSpellCheckGlue.h"

#include <algorithm>
#include <fstream>

std::string OVGlossaUserDictionary::TrimWord(std::string word)
{
    if (!word.empty() && (word.back() == '!' || word.back() == '.' || word.back() == '?'))
        word.pop_back();
    if (!word.empty() && word.back() == '\'')
        word.pop_back();
    if (!word.empty() && word.front() == '\'')
        word.erase(0, 1);
    return word;
}

OVGlossaUserDictionary::OVGlossaUserDictionary(const std::string& folderPath,
                                               OVGlossaSpeller& speller)
    : mPath(folderPath + kFileName), mSpeller(speller), mOpen(false)
{
    std::ifstream in(mPath, std::ios::binary);
    if (in) {
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.empty() && std::find(mWords.begin(), mWords.end(), line) == mWords.end())
                mWords.push_back(line);
        }
    }
    if (!in.is_open() || in.bad()) {
        // Missing or unreadable: start an empty one.
        mWords.clear();
        std::ofstream out(mPath, std::ios::binary | std::ios::trunc);
        if (!out)
            throw OVFileException("The user dictionary could not be created: " + mPath);
    }
    mOpen = true;
    for (const std::string& word : mWords)
        Teach(word);
}

OVGlossaUserDictionary::~OVGlossaUserDictionary() = default;

void OVGlossaUserDictionary::Teach(const std::string& word)
{
    mSpeller.AddWord(ToEngineText(word, mSpeller.GetCharacterSet()));
}

void OVGlossaUserDictionary::AddWord(const std::string& word)
{
    if (!mOpen)
        return;
    const std::string trimmed = TrimWord(word);
    if (trimmed.empty() || trimmed.find_first_of("\r\n") != std::string::npos ||
        std::find(mWords.begin(), mWords.end(), trimmed) != mWords.end())
        return;
    std::ofstream out(mPath, std::ios::binary | std::ios::app);
    out << trimmed << '\n';
    if (!out)
        return;
    mWords.push_back(trimmed);
    Teach(trimmed);
}

std::vector<std::string> OVGlossaUserDictionary::GetWords() const
{
    return mOpen ? mWords : std::vector<std::string>();
}
