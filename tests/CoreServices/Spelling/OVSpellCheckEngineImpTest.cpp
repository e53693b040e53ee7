/*
 * Checks the engine's shared base through a fake: stored options, change notifications, dictionary
 * loading, the ignored-word cache and the two language settings. Options travel from a setter to
 * the data store and from there into the next engine built, so some tests use short-lived local
 * engines. Tests of loading, languages and notifications install an engine as the shared instance,
 * and TearDown removes it.
 */
#include "OVSpellCheckEngineImp.h"
#include "OVFakeSpelling.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "StSpellingSettings.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<unsigned char> ByteVectorOf(std::initializer_list<int> values)
{
    std::vector<unsigned char> bytes;
    for (int value : values)
        bytes.push_back(static_cast<unsigned char>(value));
    return bytes;
}

class OptionsObserver : public OVObserver
{
public:
    OptionsObserver()
    {
        // Registers for this one name, so mCount counts option changes and no other notification.
        OVNotificationCenter::Instance()->AddObserver(
            this, OVSpellCheckEngineImp::kOptionsChangedNotification);
    }
    // Leaves the center before the object dies. Observers are locals of a test body, so they go
    // before the fixture's center does.
    ~OptionsObserver() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        EXPECT_EQ(notification.mSender, nullptr);
        ++mCount;
    }
    int mCount = 0;
};

class OVSpellCheckEngineImpTest : public ::testing::Test
{
protected:
    // Also runs after tests that installed nothing, so DeleteInstance has to accept a missing
    // instance.
    void TearDown() override { OVSpellCheckEngineImp::DeleteInstance(); }

    OVFakeSpellCheckEngine* Install()
    {
        auto* engine = new OVFakeSpellCheckEngine;
        OVSpellCheckEngineImp::SetInstance(engine);
        return engine;
    }

    StTestNotificationCenter mCenter;
    StSpellingSettings mSettings;
};

// The stored record is a four-byte length of 10, a four-byte text length, and three two-byte
// flags: 4 + 3 * 2 = 10. Here just the middle flag, repetition, is 1.
TEST_F(OVSpellCheckEngineImpTest, OptionsAreOnUntilStoredOtherwise)
{
    {
        // This engine ends with the scope, so the second one can learn the changed options from
        // the store alone.
        OVFakeSpellCheckEngine engine;
        EXPECT_TRUE(engine.GetAutoCheck());
        EXPECT_TRUE(engine.GetCheckCap());
        EXPECT_TRUE(engine.GetCheckRepeat());
        engine.SetCheckCap(false);
        engine.SetAutoCheck(false);
    }
    // An empty text, then capitalisation, repetition, as-you-type.
    EXPECT_EQ(mSettings.mDataStore->mValues["SpeL"],
              ByteVectorOf({0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}));

    OVFakeSpellCheckEngine engine;
    EXPECT_FALSE(engine.GetCheckCap());
    EXPECT_TRUE(engine.GetCheckRepeat());
    EXPECT_FALSE(engine.GetAutoCheck());
}

TEST_F(OVSpellCheckEngineImpTest, DamagedStoredOptionsKeepTheDefaults)
{
    // In order: three bytes, too few for a length; a whole frame that stops after the first flag;
    // a text length far beyond its frame; a frame length far beyond the data. The lone flag in the
    // second record is 0 and would turn capitalisation off, so a record read in part must not be
    // applied in part.
    const std::vector<unsigned char> cases[] = {
        ByteVectorOf({'x', 'y', 'z'}),
        ByteVectorOf({0, 0, 0, 6, 0, 0, 0, 0, 0, 0}),                 // one flag only
        ByteVectorOf({0, 0, 0, 10, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0, 0}), // a huge text length
        ByteVectorOf({0x7F, 0xFF, 0xFF, 0xFF, 0, 0}),                 // a huge frame
    };
    for (const std::vector<unsigned char>& stored : cases) {
        mSettings.mDataStore->mValues["SpeL"] = stored;
        // A new engine for each record, so no option carries over from the case before.
        OVFakeSpellCheckEngine engine;
        EXPECT_TRUE(engine.GetCheckCap());
        EXPECT_TRUE(engine.GetCheckRepeat());
        EXPECT_TRUE(engine.GetAutoCheck());
    }
}

TEST_F(OVSpellCheckEngineImpTest, EachOptionSetterPostsOnce)
{
    OVFakeSpellCheckEngine* engine = Install();
    OptionsObserver observer;
    engine->SetAutoCheck(false);
    // This option is already on, and the setter posts all the same; the count of 3 depends on it.
    engine->SetCheckCap(true);
    engine->SetCheckRepeat(false);
    EXPECT_EQ(observer.mCount, 3);
    EXPECT_FALSE(engine->GetAutoCheck());
    EXPECT_FALSE(engine->GetCheckRepeat());
}

TEST_F(OVSpellCheckEngineImpTest, DictionariesLoadOnceAndAgainAfterAFailure)
{
    // With no engine installed the answer is null, not an exception.
    EXPECT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), nullptr);
    OVFakeSpellCheckEngine* engine = Install();
    // The first load fails and throws. The second call tries again and succeeds, and the third
    // finds the dictionaries loaded, which makes two loads for three calls.
    engine->mFailLoads = 1;
    EXPECT_THROW(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), OVException);
    EXPECT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), engine);
    EXPECT_EQ(OVSpellCheckEngineImp::EnsureDictionariesLoaded(), engine);
    EXPECT_EQ(engine->mLoadCount, 2);
    engine->mHasSpelling = false;
    EXPECT_FALSE(engine->IsSpellingAvailable());
}

TEST_F(OVSpellCheckEngineImpTest, SetIgnoredWordsReplacesTheCache)
{
    OVFakeSpellCheckEngine* engine = Install();
    // Put in beforehand so that the clearing shows: the word is gone from the cache but stays in
    // the fake's log of additions.
    engine->AddIgnoredWord("old");
    engine->SetIgnoredWords({"zeta", "Alpha", "beta"});
    EXPECT_EQ(engine->mClearCount, 1);
    EXPECT_EQ(engine->mIgnoredWords, (std::set<std::string>{"Alpha", "beta", "zeta"}));
    // The new words arrive in byte order, capitals before small letters, whatever order the caller
    // wrote them in.
    EXPECT_EQ(engine->mAddedIgnoredWords,
              (std::vector<std::string>{"old", "Alpha", "beta", "zeta"}));
}

TEST_F(OVSpellCheckEngineImpTest, ChangingTheSpellingLanguageReloadsAndPostsOnce)
{
    OVFakeSpellCheckEngine* engine = Install();
    OptionsObserver observer;
    EXPECT_EQ(engine->GetSpellingLanguage(), "");
    // Changed behind the engine's back: the getter follows the preference at once and keeps no
    // copy of its own.
    mSettings.mPreferences->mStrings["Spelling Language"] = "English";
    EXPECT_EQ(engine->GetSpellingLanguage(), "English");

    // Setting the current language again must cost nothing: no post, no unload, no load.
    engine->SetSpellingLanguage("English");
    EXPECT_EQ(observer.mCount, 0);
    EXPECT_EQ(engine->mUnloadCount, 0);
    EXPECT_EQ(engine->mLoadCount, 0);

    engine->SetSpellingLanguage("Deutsch");
    EXPECT_EQ(observer.mCount, 1);
    EXPECT_EQ(engine->mUnloadCount, 1);
    EXPECT_EQ(engine->mLoadCount, 1);
    EXPECT_EQ(mSettings.mPreferences->mStrings["Spelling Language"], "Deutsch");
}

TEST_F(OVSpellCheckEngineImpTest, AThesaurusLanguageNotInstalledFallsBackToTheFirst)
{
    OVFakeSpellCheckEngine* engine = Install();
    OptionsObserver observer;
    mSettings.mPreferences->mStrings["Thesaurus Language"] = "German";
    // The fake has been given no list of installed languages yet, so the stored name comes back as
    // it is.
    EXPECT_EQ(engine->GetThesaurusLanguage(), "German");
    engine->mThesaurusLanguages = {"Spanish", "English (UK)", "French"};
    // German is not in the list, and the fallback is the first name in alphabetical order, not
    // Spanish, which was written first.
    EXPECT_EQ(engine->GetThesaurusLanguage(), "English (UK)");
    mSettings.mPreferences->mStrings["Thesaurus Language"] = "French";
    EXPECT_EQ(engine->GetThesaurusLanguage(), "French");

    engine->SetThesaurusLanguage("French");
    EXPECT_EQ(engine->mLoadCount, 0);
    engine->SetThesaurusLanguage("Spanish");
    EXPECT_EQ(engine->mUnloadCount, 1);
    EXPECT_EQ(engine->mLoadCount, 1);
    EXPECT_EQ(mSettings.mPreferences->mStrings["Thesaurus Language"], "Spanish");
    // Unlike a new spelling language, a new thesaurus language posts no option change, although it
    // reloads the dictionaries.
    EXPECT_EQ(observer.mCount, 0);
}

} // namespace
