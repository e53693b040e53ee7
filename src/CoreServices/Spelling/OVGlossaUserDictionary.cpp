#include "OVGlossaUserDictionary.h"

#include "FileCalls.h"
#include "OVFileException.h"
#include "OVGlossaSpeller.h"
#include "OVSpellCheckGlue.h"
#include "StFileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace {

// Reads the whole file; answers 0 or the error number (ENOENT when it is
// not there).
int ReadUserDictionaryFile(const std::string& path, std::string& bytes)
{
    const int descriptor = FileCallOpen(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    char buffer[4096];
    int error = 0;
    for (;;) {
        const ssize_t got = FileCallRead(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            error = errno;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    FileCallClose(descriptor);
    return error;
}

// Words the file can keep: one line each, shorter than the kit's limit.
bool IsStorableUserWord(const std::string& word)
{
    return !word.empty() && word.size() <= OVGlossaUserDictionary::kMaxWordLength &&
           word.find_first_of("\r\n") == std::string::npos;
}

// A line no file of ours holds: a NUL byte or a word the kit cannot keep.
bool IsDamagedUserDictionaryLine(const std::string& line)
{
    return line.size() > OVGlossaUserDictionary::kMaxWordLength ||
           line.find('\0') != std::string::npos;
}

bool UserDictionaryPathIsTaken(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

std::string OVGlossaUserDictionary::GetSetAsidePath(const std::string& path)
{
    std::string candidate = path + ".bad";
    for (int number = 2; UserDictionaryPathIsTaken(candidate); ++number)
        candidate = path + ".bad " + std::to_string(number);
    return candidate;
}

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
    std::string bytes;
    const int error = ReadUserDictionaryFile(mPath, bytes);
    bool damaged = false;
    if (error != 0 && error != ENOENT) {
        // The file cannot be read now; what it holds is still the user's.
        SetAside();
        bytes.clear();
    }
    std::string::size_type start = 0;
    while (start < bytes.size()) {
        std::string::size_type end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (IsDamagedUserDictionaryLine(line)) {
            damaged = true;
            continue;
        }
        if (!line.empty() && std::find(mWords.begin(), mWords.end(), line) == mWords.end())
            mWords.push_back(line);
    }
    if (damaged)
        SetAside();
    if (error != 0 || damaged) {
        // A new file: empty, or the words that could be read from a damaged
        // one, whose whole bytes stay in the file set aside.
        if (!Store(mWords))
            throw OVFileException("The user dictionary could not be created: " + mPath);
    }
    mOpen = true;
    for (const std::string& word : mWords)
        Teach(word);
}

void OVGlossaUserDictionary::SetAside()
{
    // Moved, never copied or written over: its bytes stay as they were.
    const std::string aside = GetSetAsidePath(mPath);
    if (FileCallRename(mPath.c_str(), aside.c_str()) != 0)
        throw OVFileException("The user dictionary could not be read or moved aside: " + mPath);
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
    if (!IsStorableUserWord(trimmed) ||
        std::find(mWords.begin(), mWords.end(), trimmed) != mWords.end())
        return;
    std::vector<std::string> words(mWords);
    words.push_back(trimmed);
    if (!Store(words))
        return;
    mWords.push_back(trimmed);
    Teach(trimmed);
}

bool OVGlossaUserDictionary::Store(const std::vector<std::string>& words)
{
    // The whole list is written anew and replaces the file in one step: a
    // failed write leaves the words the file had.
    std::string bytes;
    for (const std::string& held : words)
        bytes += held + '\n';
    try {
        StFileReplacement file(mPath);
        file.Write(bytes);
        file.Commit();
    } catch (const OVException&) {
        return false;
    }
    return true;
}

bool OVGlossaUserDictionary::SetWords(const std::vector<std::string>& words)
{
    if (!mOpen)
        return false;
    std::vector<std::string> kept;
    for (const std::string& word : words)
        if (IsStorableUserWord(word) && std::find(kept.begin(), kept.end(), word) == kept.end())
            kept.push_back(word);
    if (!Store(kept))
        return false;
    for (const std::string& held : mWords)
        if (std::find(kept.begin(), kept.end(), held) == kept.end())
            mSpeller.RemoveWord(ToEngineText(held, mSpeller.GetCharacterSet()));
    for (const std::string& word : kept)
        if (std::find(mWords.begin(), mWords.end(), word) == mWords.end())
            Teach(word);
    mWords = kept;
    return true;
}

bool OVGlossaUserDictionary::RemoveWord(const std::string& word)
{
    if (!mOpen)
        return false;
    std::vector<std::string> words(mWords);
    words.erase(std::remove(words.begin(), words.end(), word), words.end());
    return words.size() == mWords.size() || SetWords(words);
}

std::vector<std::string> OVGlossaUserDictionary::GetWords() const
{
    return mOpen ? mWords : std::vector<std::string>();
}
