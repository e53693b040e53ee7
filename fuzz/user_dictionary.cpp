// The user dictionary: fuzzed bytes as "User Dictionary.ovdct", opened,
// read, a word added, the list stored again and one word taken out.

#include "FuzzSupport.h"
#include "OVGlossaSpeller.h"
#include "OVGlossaUserDictionary.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Accepts nothing and keeps nothing: the dictionary only teaches it.
class UserDictionaryFuzzSpeller : public OVGlossaSpeller
{
public:
    int GetCharacterSet() const override { return 0; }
    bool IsWord(const std::string&) override { return false; }
    std::vector<std::string> GetSuggestions(const std::string&) override { return {}; }
    void AddWord(const std::string&) override {}
};

// A scratch folder of this process, removed at exit: every replay and every
// fuzzing run would otherwise leave one behind.
class UserDictionaryFuzzScratch
{
public:
    UserDictionaryFuzzScratch()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-fuzz-userdict-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern + "/";
    }
    ~UserDictionaryFuzzScratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    UserDictionaryFuzzScratch(const UserDictionaryFuzzScratch&) = delete;
    UserDictionaryFuzzScratch& operator=(const UserDictionaryFuzzScratch&) = delete;

    const std::string& GetPath() const { return mPath; }

private:
    std::string mPath;
};

// The scratch folder, ending in "/".
const std::string& UserDictionaryFuzzFolder()
{
    static const UserDictionaryFuzzScratch scratch;
    return scratch.GetPath();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = UserDictionaryFuzzFolder() + OVGlossaUserDictionary::kFileName;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    RunReader([&] {
        UserDictionaryFuzzSpeller speller;
        OVGlossaUserDictionary dictionary(UserDictionaryFuzzFolder(), speller);
        std::vector<std::string> words = dictionary.GetWords();
        dictionary.AddWord("Blorf.");
        words.push_back(TextOf(data, size).substr(0, 80));
        dictionary.SetWords(words);
        if (!words.empty())
            dictionary.RemoveWord(words.front());
        dictionary.GetWords();
    });
    // A damaged input is moved aside; the next run starts without it.
    for (const auto& entry : std::filesystem::directory_iterator(UserDictionaryFuzzFolder()))
        if (entry.path().filename() != OVGlossaUserDictionary::kFileName)
            std::filesystem::remove_all(entry.path());
    return 0;
}
