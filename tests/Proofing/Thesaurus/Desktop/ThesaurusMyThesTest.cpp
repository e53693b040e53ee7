/*
 * Runs the result text against files in the MyThes format instead of a fake engine. SetUp writes a
 * small thesaurus into a scratch folder, points the directory factory and the language settings at
 * it, and only then loads the engine. Render writes a word's meanings into one text object and
 * returns them as a string. TearDown lets go of the text and the engine before it restores the
 * shared factories and deletes the folder.
 */
#include "OMGlossaAPIFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OVDirectoryFactory.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpellCheckEngine.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "ScriptTestSupport.h"
#include "StSpellingSettings.h"
#include "ThesaurusResultText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

// The dictionaries folder of a scratch folder of the test's own.
class ThesaurusScratchDirectoryFactory : public OMOrvaneDirectoryFactory
{
public:
    explicit ThesaurusScratchDirectoryFactory(std::string folder) : mFolder(std::move(folder)) {}

protected:
    // Only the spelling folder is redirected; other directories still come from the base factory.
    OVDirectorySpecImp* NewSpellingDirectorySpec() override
    {
        return NewDirectorySpecForPath(mFolder);
    }

private:
    std::string mFolder;
};

// The result text over the real spelling engine and a real MyThes
// thesaurus of two words that the test writes: "dog" with two meanings, and
// "tea" whose synonym holds a character Mac OS Roman has not.
class ThesaurusMyThesTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X characters in place, so the pattern must be a writable
        // string and holds the real folder name afterwards.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "thesaurus-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        const std::filesystem::path dictionaries = mFolder / "Spelling and Thesaurus";
        const std::filesystem::path language = dictionaries / "English";
        std::filesystem::create_directories(language);
        // The system's Hunspell files are linked in only where they exist; the thesaurus files are
        // written either way.
        for (const char* file : {"/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic"})
            if (std::filesystem::exists(file))
                std::filesystem::create_symlink(file,
                                                language / std::filesystem::path(file).filename());
        // The entry line gives the word and its number of meanings, then comes one line per
        // meaning. A note in parentheses after a term chooses its list: "cat (antonym)" ends up
        // under Antonyms, without the note.
        const std::string dog = "dog|2\n"
                                "(noun)|domestic dog|Canis familiaris|canine (generic term)|"
                                "cat (antonym)\n"
                                "(verb)|chase|track\n";
        const std::string tea = "tea|1\n"
                                "(noun)|cha|\xE2\x98\x95 drink\n";
        const std::string head = "UTF-8\n";
        WriteThesaurusFile(language / "th_en_US_test.dat", head + dog + tea);
        // The index holds the encoding, the number of words and each word's byte offset in the
        // data file. The head is 6 bytes and the "dog" entry 98, so "dog" is at 6 and "tea" at
        // 104. The words stay in sorted order because MyThes searches the index by halving.
        WriteThesaurusFile(language / "th_en_US_test.idx",
                           head + "2\ndog|" + std::to_string(head.size()) + "\ntea|" +
                               std::to_string(head.size() + dog.size()) + "\n");

        mSettings = std::make_unique<StSpellingSettings>();
        mSettings->mPreferences->mStrings["Spelling Language"] = "English";
        mSettings->mPreferences->mStrings["Thesaurus Language"] = "English";
        OVDirectoryFactory::SetInstance(
            new ThesaurusScratchDirectoryFactory(dictionaries.string()));
        OVGlossaAPIFactory::SetInstance(new OMGlossaAPIFactory);
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        // The settings, factories and engine must be in place before this call loads the
        // dictionaries.
        OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
        ASSERT_NE(engine, nullptr);
        ASSERT_TRUE(engine->HasThesaurus());
        mResult = std::make_unique<OVQuireText>(nullptr, nullptr);
    }
    void TearDown() override
    {
        mResult.reset();
        OVSpellCheckEngineImp::DeleteInstance();
        // Without settings SetUp stopped before it replaced a factory, so there is nothing to
        // restore.
        if (mSettings) {
            mSettings.reset();
            OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
            OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
            OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        }
        std::error_code ignored;
        // The error_code form does not throw when the removal fails, and an empty mFolder removes
        // nothing.
        std::filesystem::remove_all(mFolder, ignored);
    }
    static void WriteThesaurusFile(const std::filesystem::path& path, const std::string& bytes)
    {
        // Binary mode keeps each line end at one byte, which the index offsets rely on. The
        // temporary stream closes at the end of the statement, so the file is complete before the
        // engine reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Render(const std::string& word)
    {
        RenderThesaurusResult(word, mResult.get());
        return mResult->GetText(OVRangeSpec(0, mResult->GetTextLength()), false, false);
    }

    std::filesystem::path mFolder;
    std::unique_ptr<StSpellingSettings> mSettings;
    std::unique_ptr<OVQuireText> mResult;
};

TEST_F(ThesaurusMyThesTest, TheThesaurusFilesMeaningsShowInTheirLayout)
{
    // The first term of a meaning serves as its definition and is also listed as a synonym. The
    // synonyms come out sorted, so "Canis familiaris" precedes "domestic dog" although the file
    // has them the other way round.
    EXPECT_EQ(Render("dog"), "1) noun: domestic dog\r"
                             "Synonyms: Canis familiaris, domestic dog\r"
                             "Antonyms: cat\r"
                             "Generic Terms: canine\r"
                             "\r"
                             "2) verb: chase\r"
                             "Synonyms: chase, track\r"
                             "\r");
    // What Mac OS Roman cannot hold shows as "?".
    EXPECT_EQ(Render("tea"), "1) noun: cha\rSynonyms: ? drink, cha\r\r");
}
