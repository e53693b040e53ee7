/*
 * Tests which words IgnoreScribefillWords hands to the spelling engine. Entries of the script's
 * lists are split at white space and freed of enclosing parentheses, and each word goes in as
 * written, in upper case, capitalised and in lower case. The fixture installs an engine that
 * records these words, and Ignored returns them as a set, so forms that coincide count once.
 */
#include "ScribefillSpelling.h"

#include "OVCharacter.h"
#include "OVFakeSpelling.h"
#include "OVMoreContinued.h"
#include "OVNameObject.h"
#include "OVSPTextData.h"
#include "OVSpellCheckEngineImp.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Words = std::set<std::string>;

} // namespace

// The engine records the words it is told to ignore.
class ScribefillSpellingTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        // Handed over to the engine's static instance, which TearDown deletes; the fixture keeps
        // the pointer only to look inside.
        mEngine = new OVFakeSpellCheckEngine;
        OVSpellCheckEngineImp::SetInstance(mEngine);
        AddStandardElements(mScript);
        mScript.GetMoreContinued().SetDialogueTop("(CONT'D)");
    }
    void TearDown() override { OVSpellCheckEngineImp::DeleteInstance(); }

    Words Ignored() const
    {
        return Words(mEngine->mAddedIgnoredWords.begin(), mEngine->mAddedIgnoredWords.end());
    }

    OVFakeSpellCheckEngine* mEngine = nullptr;
    OVScript mScript;
};

TEST_F(ScribefillSpellingTest, EveryWordOfTheSixListsGoesInInFourCaseForms)
{
    OVSPTextData& data = mScript.GetText()->GetTextData();
    const struct
    {
        const char* mList;
        std::vector<OVNameObject>* mNames;
        std::string mEntry;
        // Capitals follow a stop or a slash but not an apostrophe: "INT./EXT." gives "Int./Ext."
        // and "McKay's" gives "Mckay's". The capitalised "V.O." equals the upper-case form, which
        // leaves two words.
        Words mWords;
    } cases[] = {
        {"extension", &data.mCharacterExts, "(V.O.)", {"V.O.", "v.o."}},
        {"intro", &data.mSceneIntros, "INT./EXT.", {"INT./EXT.", "Int./Ext.", "int./ext."}},
        {"location",
         &data.mSceneLocations,
         "McKay's  Barn\t(Loft)",
         {"McKay's", "MCKAY'S", "Mckay's", "mckay's", "Barn", "BARN", "barn", "Loft", "LOFT",
          "loft"}},
        {"time", &data.mSceneTimes, "LATER", {"LATER", "Later", "later"}},
        {"transition", &data.mTransitions, "CUT TO:", {"CUT", "Cut", "cut", "TO:", "To:", "to:"}},
    };
    // Otherwise the forms of CONT'D would be added to the result of each case.
    mScript.GetMoreContinued().mAutoCharacterContinued = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mList);
        mEngine->mAddedIgnoredWords.clear();
        c.mNames->assign(1, OVNameObject(c.mEntry));
        IgnoreScribefillWords(mScript.GetText());
        // Emptied before the next case, whose expected words come from its own list alone.
        c.mNames->clear();
        EXPECT_EQ(Ignored(), c.mWords);
    }

    mEngine->mAddedIgnoredWords.clear();
    // The sixth list is filled apart from the table. "Dr." is already capitalised, so its four
    // forms make three words.
    data.mCharacters.emplace_back("Dr. Smith");
    IgnoreScribefillWords(mScript.GetText());
    EXPECT_EQ(Ignored(), (Words{"Dr.", "DR.", "dr.", "Smith", "SMITH", "smith"}));
}

TEST_F(ScribefillSpellingTest, TheAutomaticContinuedTextGoesInOnlyWhileItIsOn)
{
    mScript.GetMoreContinued().mAutoCharacterContinued = true;
    IgnoreScribefillWords(mScript.GetText());
    // The lists are empty here, so these come from the text given in SetUp, without its
    // parentheses.
    EXPECT_EQ(Ignored(), (Words{"CONT'D", "Cont'd", "cont'd"}));

    mEngine->mAddedIgnoredWords.clear();
    mScript.GetMoreContinued().mAutoCharacterContinued = false;
    IgnoreScribefillWords(mScript.GetText());
    EXPECT_TRUE(Ignored().empty());
}

TEST_F(ScribefillSpellingTest, NothingWithoutSpellingOrWithoutAText)
{
    // A name is present, so a run that did reach the engine would leave words behind.
    mScript.GetText()->GetTextData().mCharacters.emplace_back("MARY");
    IgnoreScribefillWords(nullptr);
    EXPECT_TRUE(Ignored().empty());
    mEngine->mHasSpelling = false;
    IgnoreScribefillWords(mScript.GetText());
    EXPECT_TRUE(Ignored().empty());
}
