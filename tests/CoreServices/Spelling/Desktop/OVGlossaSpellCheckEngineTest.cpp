/*
 * Drives the spell-check engine over small Hunspell and MyThes dictionaries written to a scratch
 * folder, and over the system's own where they are installed. A typical test writes its
 * dictionaries, makes a new engine the shared instance, loads it and compares the kinds CheckWord
 * gives for a run of words. The order counts: the language setting and the spelling files must be
 * in place before a load or a background read begins. Words are passed in Mac OS Roman, whatever
 * encoding the dictionary has. The later tests steer the background read and delete the engine
 * between rounds, so that nothing loaded carries over.
 */
#include "OVGlossaSpellCheckEngine.h"
#include "OVFakeSpelling.h"
#include "OVSpellCheckGlue.h"
#include "OVStringText.h"
#include "OVUserDictionary.h"
#include "SpellingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Kinds = std::vector<int>;

constexpr int kMisspelled = OVSpellCheckEngineImp::kMisspelled;
constexpr int kRepeated = OVSpellCheckEngineImp::kRepeatedWord;
constexpr int kUncapitalized = OVSpellCheckEngineImp::kUncapitalized;
constexpr int kFine = OVSpellCheckEngineImp::kNoError;

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The kit, with every speller's opening held until the gate opens.
class GatedGlossaKit : public OMGlossaAPIFactory
{
public:
    // Takes a shared future so that one promise can hold several openings; once it is set, later
    // waits return at once.
    explicit GatedGlossaKit(std::shared_future<void> gate) : mGate(std::move(gate)) {}

    std::unique_ptr<OVGlossaSpeller> OpenSpeller(const std::string& folderPath) override
    {
        // Blocks the thread that opens the speller. A test must not cause an opening on its own
        // thread before it sets the gate, or it would wait for itself forever.
        mGate.wait();
        return OMGlossaAPIFactory::OpenSpeller(folderPath);
    }

private:
    std::shared_future<void> mGate;
};

class OVGlossaSpellCheckEngineTest : public SpellingDesktopTest
{
protected:
    // The preferences are filled before there is an engine, so a load finds English unless the
    // test overwrites the string first.
    void SetUp() override
    {
        SpellingDesktopTest::SetUp();
        mSettings.mPreferences->mStrings["Spelling Language"] = "English";
        mSettings.mPreferences->mStrings["Thesaurus Language"] = "English";
    }

    // Installs a new engine and loads its dictionaries.
    OVSpellCheckEngineImp& StartEngine()
    {
        // The spelling dictionary must be on disk by now, because the load looks for it at once.
        // The returned reference is good until DeleteInstance, which the base TearDown calls as
        // well.
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        return *OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    }

    void WriteEnglish()
    {
        // "I", "Blix" and "Zorp" are listed with a capital, so their lowercase forms are unknown:
        // that is why "i" counts as misspelled below.
        WriteDictionary("English", "en", "UTF-8",
                        {"cat", "sat", "on", "the", "mat", "then", "wait", "go", "down", "we", "I",
                         "Blix", "Zorp"});
    }

    // The kinds of the words checked one after the other in the dialog's
    // context, from a fresh start.
    static Kinds CheckRun(OVSpellCheckEngineImp& engine, const std::vector<std::string>& words,
                          bool sentenceStart = false)
    {
        // Without the reset the last word of one run would still be the previous word of the next,
        // and a run that begins with the same word would report a repetition.
        engine.ResetContext(1);
        if (sentenceStart)
            engine.SetSentenceStart(true, 1);
        Kinds kinds;
        // The order matters, since each answer depends on the state the words before it left in
        // the context.
        for (const std::string& word : words)
            kinds.push_back(engine.CheckWord(word, 1));
        return kinds;
    }

    std::string UserDictionaryPath() const
    {
        // The base fixture points XDG_DATA_HOME at the data folder, so the user dictionary lands
        // in the scratch folder and not in the user's home.
        return mFolder / "data/Orvane/Orvane 9/English/User Dictionary.ovdct";
    }
};

TEST_F(OVGlossaSpellCheckEngineTest, ChecksWordsWithSentenceAndRepetitionState)
{
    WriteEnglish();
    OVSpellCheckEngineImp& engine = StartEngine();
    ASSERT_TRUE(engine.IsSpellingAvailable());

    // The rows show what carries over from one word to the next. A comma or a line end after "sat"
    // keeps the second "sat" from being a repetition, but "--" between "Cat" and "cat" does not,
    // and the comparison ignores case. After "cat." a lowercase "then" lacks its capital, while
    // "Go" is fine.
    struct Case
    {
        // The words keep their punctuation, because the marks after one word decide how the next
        // is judged.
        std::vector<std::string> words;
        // One kind for each word. Of the unlisted words, "42", "21st", "3.5" and "x" pass, while
        // "R2D2" and "kat" do not. Length has a limit too: 100 letters are looked up and found
        // misspelled, 101 are passed as fine.
        Kinds kinds;
        // Tells the context that a sentence begins before the first word. A reset alone does not
        // ask for a capital: in the row that starts with "the", the first word is fine.
        bool sentenceStart;
    } cases[] = {
        {{"the", "cat", "sat", "sat"}, {kFine, kFine, kFine, kRepeated}, false},
        {{"sat,", "sat"}, {kFine, kFine}, false},
        {{"sat\r", "sat"}, {kFine, kFine}, false},
        {{"Cat", "--", "cat"}, {kFine, kFine, kRepeated}, false},
        {{"cat.", "then", "Go"}, {kFine, kUncapitalized, kFine}, false},
        {{"then"}, {kUncapitalized}, true},
        // A line end alone starts no sentence; a full stop before it does.
        {{"(Cat)\r", "on\r", "(Blix)"}, {kFine, kFine, kFine}, false},
        {{"Zorp,\r", "then", "go"}, {kFine, kFine, kFine}, false},
        {{"cat.\r", "then"}, {kFine, kUncapitalized}, false},
        // Both problems at once make none.
        {{"the.", "the"}, {kFine, kFine}, false},
        {{"42", "21st", "x", "3.5", "R2D2", "kat", "i", "I"},
         {kFine, kFine, kFine, kFine, kMisspelled, kMisspelled, kMisspelled, kFine},
         false},
        {{std::string(101, 'z'), std::string(100, 'z')}, {kFine, kMisspelled}, false},
    };
    // The first word of the row is printed to tell which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(CheckRun(engine, c.words, c.sentenceStart), c.kinds) << c.words.front();
}

TEST_F(OVGlossaSpellCheckEngineTest, TheTwoContextsKeepTheirOwnPreviousWord)
{
    WriteEnglish();
    OVSpellCheckEngineImp& engine = StartEngine();
    engine.ResetContext(0);
    engine.ResetContext(1);
    EXPECT_EQ(engine.CheckWord("sat", 0), kFine);
    EXPECT_EQ(engine.CheckWord("sat", 1), kFine);
    // The word checked in context 1 in between neither broke the repetition here nor counted as
    // one there. With shared state the check before this one would already have reported a
    // repetition.
    EXPECT_EQ(engine.CheckWord("sat", 0), kRepeated);
    engine.ResetContext(0);
    EXPECT_EQ(engine.CheckWord("sat", 0), kFine);
}

TEST_F(OVGlossaSpellCheckEngineTest, IgnoredWordsAreTrimmedAndAccepted)
{
    WriteEnglish();
    OVSpellCheckEngineImp& engine = StartEngine();
    // The marks around the word are cut off before it is stored: "'Qwop!" becomes "Qwop" and
    // "Wug'." becomes "Wug". For "Dax.." the call also answers true, but a plain "Dax" is still
    // misspelled afterwards.
    EXPECT_TRUE(engine.AddIgnoredWord("'Qwop!"));
    EXPECT_TRUE(engine.AddIgnoredWord("Wug'."));
    EXPECT_TRUE(engine.AddIgnoredWord("Dax.."));
    // The dictionary has only the capital "I", so accepting "i" below shows that the ignored words
    // overrule it.
    EXPECT_TRUE(engine.AddIgnoredWord("i"));
    EXPECT_EQ(CheckRun(engine, {"Qwop", "Wug", "Dax", "i"}),
              (Kinds{kFine, kFine, kMisspelled, kFine}));

    EXPECT_TRUE(engine.RemoveIgnoredWord("Qwop"));
    // The word is already gone, so the second removal answers false. "Wug" stays accepted until
    // the whole list is cleared.
    EXPECT_FALSE(engine.RemoveIgnoredWord("Qwop"));
    EXPECT_EQ(CheckRun(engine, {"Qwop", "Wug"}), (Kinds{kMisspelled, kFine}));
    engine.ClearIgnoredWords();
    EXPECT_EQ(CheckRun(engine, {"Wug"}), (Kinds{kMisspelled}));
}

TEST_F(OVGlossaSpellCheckEngineTest, LearnedWordsAreKeptInTheUserDictionary)
{
    WriteEnglish();
    {
        // The inner scope ends with the engine's deletion, so this reference cannot be used after
        // it and the second engine can take the same name.
        OVSpellCheckEngineImp& engine = StartEngine();
        ASSERT_TRUE(engine.HasUserDictionary());
        // No word has been learned yet: loading is enough to create the file.
        EXPECT_TRUE(std::filesystem::exists(UserDictionaryPath()));
        OVStringText text("Blorf Blorf");
        OVTextSpellCheck spellCheck(&text);
        // Both calls come down to the same word. The mark is trimmed and the duplicate is dropped,
        // so the file holds one line, and it does so at once, before the engine is deleted.
        spellCheck.LearnWord("Blorf!");
        spellCheck.LearnWord("Blorf");
        EXPECT_EQ(ReadWholeFile(UserDictionaryPath()), "Blorf\n");
        EXPECT_EQ(CheckRun(engine, {"Blorf"}), (Kinds{kFine}));
        OVSpellCheckEngineImp::DeleteInstance();
    }
    // A new engine knows the word only from the file, as the old one went with what it had in
    // memory.
    OVSpellCheckEngineImp& engine = StartEngine();
    EXPECT_EQ(engine.GetUserDictionary()->GetWords(), (std::vector<std::string>{"Blorf"}));
    EXPECT_EQ(CheckRun(engine, {"Blorf"}), (Kinds{kFine}));
}

TEST_F(OVGlossaSpellCheckEngineTest, SuggestsAndLooksUpTheThesaurus)
{
    WriteEnglish();
    WriteThesaurus(LanguageFolder("English"), "th_en",
                   {{"cat", {"(noun)|true cat|feline (generic term)"}}});
    OVSpellCheckEngineImp& engine = StartEngine();
    // Only the presence of "cat" is checked, because Hunspell may suggest other listed words
    // beside it.
    EXPECT_TRUE(Contains(engine.GetSuggestions("catt"), "cat"));
    ASSERT_TRUE(engine.HasThesaurus());
    EXPECT_EQ(engine.GetThesaurusLanguages(), (std::set<std::string>{"English"}));
    const std::deque<OVThesaurusMeaning> meanings = engine.LookUpMeanings("cat");
    ASSERT_EQ(meanings.size(), 1u);
    EXPECT_EQ(meanings[0].mDefinition, "true cat");
    // "catt" has no entry, so the answer is a near word that has one.
    EXPECT_EQ(engine.LookUpWords("catt"), (std::set<std::string>{"cat"}));
    // "mat" is spelled correctly but has no thesaurus entry; that gives an empty list and no
    // error.
    EXPECT_TRUE(engine.LookUpMeanings("mat").empty());
}

// Checking spelling never needs the thesaurus: its files are read when it
// is first asked for, and a load again later reads them again.
TEST_F(OVGlossaSpellCheckEngineTest, TheThesaurusIsReadWhenFirstAskedFor)
{
    WriteEnglish();
    // Written as a lambda because the same files are needed twice: before the first load, and
    // again after they were removed.
    const auto writeThesaurus = [this] {
        WriteThesaurus(LanguageFolder("English"), "th_en",
                       {{"cat", {"(noun)|true cat|feline (generic term)"}}});
    };
    writeThesaurus();
    OVSpellCheckEngineImp& engine = StartEngine();
    // The files go after the load but before the first question about the thesaurus. Had the load
    // read them, HasThesaurus would answer true below.
    for (const char* extension : {".idx", ".dat"})
        std::filesystem::remove(LanguageFolder("English") + "th_en" + extension);
    EXPECT_TRUE(engine.IsSpellingAvailable());
    EXPECT_EQ(CheckRun(engine, {"cat", "catt"}), (Kinds{kFine, kMisspelled}));
    EXPECT_FALSE(engine.HasThesaurus()) << "read at the load";
    EXPECT_TRUE(engine.LookUpMeanings("cat").empty());

    writeThesaurus();
    // The engine has already looked for the thesaurus and found none, so it is unloaded and loaded
    // to make it look again.
    engine.UnloadDictionaries();
    engine.LoadDictionaries();
    ASSERT_TRUE(engine.HasThesaurus());
    EXPECT_EQ(engine.LookUpMeanings("cat").size(), 1u);
}

// The dictionary read beside the start-up is the one the first load takes,
// unless the language changed meanwhile.
TEST_F(OVGlossaSpellCheckEngineTest, TheFirstLoadTakesTheDictionaryReadInTheBackground)
{
    WriteEnglish();
    WriteDictionary("Deutsch", "de", "UTF-8", {"Katze"});
    struct Case
    {
        const char* languageAtLoad;
        Kinds kinds;
    };
    // The read always starts with English. In the second round the language is changed before the
    // load, so an engine that kept the English read would accept "cat" and reject "Katze", the
    // reverse of what is expected.
    for (const Case& check :
         {Case{"English", {kFine, kMisspelled}}, Case{"Deutsch", {kMisspelled, kFine}}}) {
        SCOPED_TRACE(check.languageAtLoad);
        // Set anew in each round, since the round before may have left another language behind.
        mSettings.mPreferences->mStrings["Spelling Language"] = "English";
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        OVSpellCheckEngineImp::Instance()->StartReadingDictionaries();
        // The read may be finished or still going on at this point, and the load has to give the
        // same result in both cases.
        mSettings.mPreferences->mStrings["Spelling Language"] = check.languageAtLoad;
        OVSpellCheckEngineImp& engine = *OVSpellCheckEngineImp::EnsureDictionariesLoaded();
        ASSERT_TRUE(engine.IsSpellingAvailable());
        EXPECT_EQ(CheckRun(engine, {"cat", "Katze"}), check.kinds);
        OVSpellCheckEngineImp::DeleteInstance();
    }
}

// An engine that goes while its dictionary is still being read waits for
// the read.
TEST_F(OVGlossaSpellCheckEngineTest, AnEngineDeletedWhileReadingWaitsForTheRead)
{
    WriteEnglish();
    OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
    // Nothing holds the read back, so the deletion may meet it at any stage, or find it over.
    OVSpellCheckEngineImp::Instance()->StartReadingDictionaries();
    OVSpellCheckEngineImp::DeleteInstance();
    EXPECT_EQ(OVSpellCheckEngineImp::Instance(), nullptr);
}

// The first window asks whether a load would wait, and waits without
// holding the program while the read goes on.
TEST_F(OVGlossaSpellCheckEngineTest, ALoadWouldWaitOnlyWhileTheBackgroundReadGoesOn)
{
    WriteEnglish();
    std::promise<void> open;
    // The destructor opens the gate too, so that a failed assertion which leaves the test early
    // still lets the read go on before TearDown deletes the engine. It is declared after the
    // promise and so destroyed before it, while the promise can still be set.
    struct Opener
    {
        std::promise<void>& mPromise;
        bool mOpened = false;
        void Open()
        {
            // Setting a promise twice throws, and Open runs both from the test and from the
            // destructor, so only the first call may reach it.
            if (!std::exchange(mOpened, true))
                mPromise.set_value();
        }
        ~Opener() { Open(); }
    } opener{open};
    // The base fixture has already installed the plain kit. It is replaced before the engine is
    // made, so that the read meets the gate.
    OVGlossaAPIFactory::DeleteInstance();
    OVGlossaAPIFactory::SetInstance(new GatedGlossaKit(open.get_future().share()));
    OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
    EXPECT_FALSE(OVSpellCheckEngineImp::IsLoadWaitingForRead()) << "nothing read yet";

    engine->StartReadingDictionaries();
    // This cannot depend on timing, because the closed gate keeps the read from finishing.
    EXPECT_TRUE(engine->IsReadingDictionaries());
    EXPECT_TRUE(OVSpellCheckEngineImp::IsLoadWaitingForRead());

    // The gate must open before the load, which waits for the read; the other way round the test
    // would wait forever.
    opener.Open();
    ASSERT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), engine);
    EXPECT_TRUE(engine->IsSpellingAvailable());
    EXPECT_FALSE(engine->IsReadingDictionaries());
    EXPECT_FALSE(OVSpellCheckEngineImp::IsLoadWaitingForRead());
    OVSpellCheckEngineImp::DeleteInstance();
}

// The program reads the dictionary once its first window is drawn: until
// the read starts the first window's checking waits as for the read itself,
// and a load asked for meanwhile reads at once.
TEST_F(OVGlossaSpellCheckEngineTest, AnExpectedReadIsWaitedForAndALoadBeforeItReadsAtOnce)
{
    WriteEnglish();
    for (const bool loadBeforeTheRead : {false, true}) {
        SCOPED_TRACE(loadBeforeTheRead ? "a load before the read" : "the read, then the load");
        OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
        OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
        // Only announces the read. Nothing is being read yet, but both questions below already
        // answer as if it were.
        engine->ExpectDictionaryRead();
        EXPECT_TRUE(engine->IsReadingDictionaries());
        EXPECT_TRUE(OVSpellCheckEngineImp::IsLoadWaitingForRead());
        if (loadBeforeTheRead) {
            // The load must not wait for the announced read, since this same thread starts it only
            // afterwards. It reads the dictionary itself and ends the expectation.
            ASSERT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), engine);
            EXPECT_FALSE(engine->IsReadingDictionaries());
            // The read, started late, finds the dictionary there.
            engine->StartReadingDictionaries();
            EXPECT_FALSE(engine->IsReadingDictionaries());
        } else {
            engine->StartReadingDictionaries();
            ASSERT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), engine);
        }
        EXPECT_TRUE(engine->IsSpellingAvailable());
        EXPECT_FALSE(OVSpellCheckEngineImp::IsLoadWaitingForRead());
        EXPECT_EQ(CheckRun(*engine, {"cat", "Katze"}), (Kinds{kFine, kMisspelled}));
        OVSpellCheckEngineImp::DeleteInstance();
    }
    // Without a dictionary there is nothing to read or wait for.
    std::filesystem::remove_all(mDictionaries);
    // The expectation must end here too, or the first window would go on waiting for a dictionary
    // that does not exist.
    OVSpellCheckEngineImp::SetInstance(new OVGlossaSpellCheckEngine);
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
    engine->ExpectDictionaryRead();
    engine->StartReadingDictionaries();
    EXPECT_FALSE(OVSpellCheckEngineImp::IsLoadWaitingForRead());
    OVSpellCheckEngineImp::DeleteInstance();
}

TEST_F(OVGlossaSpellCheckEngineTest, LanguagesAreTheFoldersOfTheDictionariesFolder)
{
    WriteEnglish();
    WriteDictionary("Deutsch", "de", "UTF-8", {"Katze", "sa\xC3\x9F"});
    WriteWholeFile(mDictionaries + "/ReadMe.txt", "not a language");
    OVSpellCheckEngineImp& engine = StartEngine();
    const std::vector<std::string> languages = engine.GetSpellingLanguages();
    // Compared as sets, because a folder's entries come in no fixed order.
    EXPECT_EQ(std::set<std::string>(languages.begin(), languages.end()),
              (std::set<std::string>{"Deutsch", "English"}));
    EXPECT_EQ(GetLanguageFolder("Deutsch").GetPath(), mDictionaries + "/Deutsch/");
    // An unknown language falls back to the first folder found. Which one that is depends on the
    // file system, so either path is accepted.
    const std::string first = GetLanguageFolder("Klingon").GetPath();
    EXPECT_TRUE(first == mDictionaries + "/Deutsch/" || first == mDictionaries + "/English/");

    EXPECT_EQ(CheckRun(engine, {"cat", "Katze"}), (Kinds{kFine, kMisspelled}));
    // The change takes effect without a load by the test: the next run is already judged by the
    // German words.
    engine.SetSpellingLanguage("Deutsch");
    // "saß": the German sharp s is 0xA7 in Mac OS Roman.
    EXPECT_EQ(CheckRun(engine, {"cat", "Katze", "sa\xA7"}), (Kinds{kMisspelled, kFine, kFine}));

    // The extension is dropped from the name, so "English.ovict" leads to the folder "English".
    const OVDirectory userFolder = GetUserDictionaryFolder("English.ovict");
    EXPECT_EQ(userFolder.GetPath(), mFolder / "data/Orvane/Orvane 9/English/");
    EXPECT_TRUE(std::filesystem::is_directory(userFolder.GetPath()));
}

TEST_F(OVGlossaSpellCheckEngineTest, AMissingLanguageUsesTheFirstFolderAndNoneMeansNoSpelling)
{
    WriteEnglish();
    mSettings.mPreferences->mStrings["Spelling Language"] = "Klingon";
    // English is the only folder here, so the fallback is certain to find it.
    EXPECT_TRUE(StartEngine().IsSpellingAvailable());
    OVSpellCheckEngineImp::DeleteInstance();

    std::filesystem::remove_all(mDictionaries);
    OVSpellCheckEngineImp& engine = StartEngine();
    EXPECT_FALSE(engine.IsSpellingAvailable());
    EXPECT_FALSE(engine.HasThesaurus());
    EXPECT_TRUE(engine.GetSpellingLanguages().empty());
    EXPECT_EQ(GetLanguageFolder("English").GetPath(), "");
    // Without a dictionary each word counts as fine, so a text is left unmarked and not marked
    // from end to end.
    EXPECT_EQ(engine.CheckWord("Teh", 1), kFine);
    EXPECT_TRUE(engine.GetSuggestions("Teh").empty());

    OVStringText text("Teh cat");
    OVTextSpellCheck spellCheck(&text);
    const OVSpellingError error = spellCheck.FindNextError(OVRangeSpec(0, 7), 1);
    EXPECT_EQ(error.mKind, OVSpellingError::kNoError);
    // The range of "no error" starts at the largest int and ends at 0. It is inverted and marks no
    // place in the text, so look at the kind before using it.
    EXPECT_EQ(error.mRange, Range(2147483647, 0));
}

// The real dictionaries of the system, when they are installed.
class OVGlossaSpellCheckEngineSystemTest : public OVGlossaSpellCheckEngineTest
{
protected:
    void SetUp() override
    {
        OVGlossaSpellCheckEngineTest::SetUp();
        const std::string files[] = {
            "/usr/share/hunspell/en_US.aff", "/usr/share/hunspell/en_US.dic",
            "/usr/share/mythes/th_en_US_v2.idx", "/usr/share/mythes/th_en_US_v2.dat"};
        // All four files are needed. The skip leaves SetUp at the first one missing, and the test
        // body is then not run.
        for (const std::string& file : files) {
            if (!std::filesystem::exists(file))
                GTEST_SKIP() << "The Debian en_US dictionaries are not installed: " << file;
            const std::filesystem::path source(file);
            // The links keep the file names, so that each pair still matches, and bring the
            // spelling and thesaurus files together in one language folder.
            std::filesystem::create_symlink(source,
                                            LanguageFolder("English") + source.filename().string());
        }
    }
};

TEST_F(OVGlossaSpellCheckEngineSystemTest, FindsAMisspellingThenARepetition)
{
    OVSpellCheckEngineImp& engine = StartEngine();
    ASSERT_TRUE(engine.IsSpellingAvailable());
    OVStringText text("Teh cat sat sat on the mat");
    OVTextSpellCheck spellCheck(&text);
    spellCheck.ResetContext(1);
    // The text is 26 characters long: "Teh" is 0 to 3, the first "sat" 8 to 11 and the second 12
    // to 15.
    const OVSpellingError first = spellCheck.FindNextError(OVRangeSpec(0, 26), 1);
    EXPECT_EQ(first.mKind, OVSpellingError::kMisspelled);
    EXPECT_EQ(first.mRange, Range(0, 3));
    // Each search goes on from the end of the last error, and the context keeps the previous word
    // between calls. Only the second "sat" is reported, not the pair.
    const OVSpellingError second = spellCheck.FindNextError(OVRangeSpec(first.mRange.mEnd, 26), 1);
    EXPECT_EQ(second.mKind, OVSpellingError::kRepeatedWord);
    EXPECT_EQ(second.mRange, Range(12, 15));
    const OVSpellingError none = spellCheck.FindNextError(OVRangeSpec(second.mRange.mEnd, 26), 1);
    EXPECT_EQ(none.mKind, OVSpellingError::kNoError);
}

TEST_F(OVGlossaSpellCheckEngineSystemTest, AccentedWordsCrossToTheDictionaryAndBack)
{
    OVSpellCheckEngineImp& engine = StartEngine();
    // "naïve" (ï is 0x95 in Mac OS Roman) reaches the UTF-8 dictionary whole.
    EXPECT_EQ(CheckRun(engine, {"na\x95ve", "naive"}), (Kinds{kMisspelled, kFine}));
    EXPECT_TRUE(Contains(engine.GetSuggestions("na\x95ve"), "naive"));

    // "café" learned (é is 0x8E) is known in capitals too ("CAFÉ", É is
    // 0x83), and comes back from the dictionary in Mac OS Roman.
    ASSERT_TRUE(engine.HasUserDictionary());
    // Added in Mac OS Roman, straight to the user dictionary and without LearnWord; the engine
    // accepts it from the next check on.
    engine.GetUserDictionary()->AddWord("caf\x8E");
    EXPECT_EQ(CheckRun(engine, {"caf\x8E"}), (Kinds{kFine}));
    EXPECT_EQ(CheckRun(engine, {"CAF\x83"}), (Kinds{kFine}));
    // The literal is split because a hex escape takes in all the hex digits that follow: "\x8Ee"
    // would be read as one number.
    EXPECT_TRUE(Contains(engine.GetSuggestions("caf\x8E"
                                               "e"),
                         "caf\x8E"));

    const std::deque<OVThesaurusMeaning> meanings = engine.LookUpMeanings("cat");
    ASSERT_FALSE(meanings.empty());
    EXPECT_EQ(meanings[0].mPartOfSpeech, "noun");
    EXPECT_EQ(meanings[0].mWordLists[3].count("feline"), 1u);
}

} // namespace
