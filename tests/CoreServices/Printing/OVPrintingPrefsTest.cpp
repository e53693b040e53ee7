/*
 * Checks how the printing preferences move between a record in memory and the preference store. A
 * fake factory puts a map behind the store, so tests can plant values before Load and compare the
 * map after Save. Seven fields are stored; the dialog text and the two dialog flags live only in
 * the record. The format assistant settings bypass the record and use the store at once.
 */
#include "OVPrintingPrefs.h"

#include "OVPreferenceImp.h"
#include "OVPreferencesFactory.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace {

using Value = std::variant<bool, int, std::string>;
using Store = std::map<std::string, Value>;

// Keeps bools, ints and strings in memory by key; a getter of another kind
// leaves its output alone, as the real store does.
class PrintingPrefsMemoryPreference : public OVPreferenceImp
{
public:
    explicit PrintingPrefsMemoryPreference(Store& store)
        : OVPreferenceImp("test.domain"), mStore(store)
    {}

    // The overrides with empty bodies cover kinds this map does not hold: a set is dropped and a
    // get leaves its output as it was. A preference stored as one of these kinds would go
    // unnoticed by the tests.
    void GetDirectory(const std::string&, OVDirectorySpec&) override {}
    void GetFile(const std::string&, OVFileSpec&) override {}
    void GetBool(const std::string& key, bool& value) override { Get(key, value); }
    void GetColor(const std::string&, OVColor&) override {}
    void GetRect(const std::string&, OVGenericRect<int>&) override {}
    void GetInt(const std::string& key, int& value) override { Get(key, value); }
    void GetString(const std::string& key, std::string& value) override { Get(key, value); }
    void GetStringMap(const std::string&, std::map<std::string, std::string>&) override {}
    bool HasKey(const std::string& key) override { return mStore.count(key) != 0; }
    void SetString(const std::string& key, const std::string& value) override
    {
        // Replaces what the key held, even a value of another kind.
        mStore[key] = value;
    }
    void SetDirectory(const std::string&, const OVDirectorySpec&) override {}
    void SetFile(const std::string&, const OVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { mStore[key] = value; }
    void SetColor(const std::string&, const OVColor&) override {}
    void SetRect(const std::string&, const OVGenericRect<int>&) override {}
    void SetInt(const std::string& key, int value) override { mStore[key] = value; }
    void SetStringMap(const std::string&, const std::map<std::string, std::string>&) override {}
    void RemoveKey(const std::string& key) override { mStore.erase(key); }

private:
    // The caller's value doubles as the default. With an int 1 under the key, GetBool finds no
    // bool and the caller keeps what it passed in. T must be one of the alternatives of Value.
    template <class T> void Get(const std::string& key, T& value)
    {
        const auto found = mStore.find(key);
        if (found != mStore.end() && std::holds_alternative<T>(found->second))
            value = std::get<T>(found->second);
    }

    // Refers to the fixture's map, so the values survive each short-lived preference object.
    Store& mStore;
};

class PrintingPrefsMemoryFactory : public OVPreferencesFactory
{
public:
    explicit PrintingPrefsMemoryFactory(Store& store) : mStore(store) {}
    std::unique_ptr<OVPreferenceImp> CreatePreference() override
    {
        // Each preference object is new, but all work on the one store, so what one saves another
        // can load.
        return std::make_unique<PrintingPrefsMemoryPreference>(mStore);
    }
    std::string GetDomain() override { return "test.domain"; }

private:
    Store& mStore;
};

class OVPrintingPrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The factory holds a reference to mStore. TearDown deletes it before the fixture's
        // members are destroyed, so the reference stays valid for as long as the factory is
        // installed.
        OVPreferencesFactory::SetInstance(new PrintingPrefsMemoryFactory(mStore));
    }
    void TearDown() override { OVPreferencesFactory::DeleteInstance(); }

    Store mStore;
};

TEST_F(OVPrintingPrefsTest, NothingStoredLoadsACleanRecord)
{
    OVPrintingPrefs prefs;
    prefs.SetPrintBackwards(true);
    prefs.SetWhichPages(2);
    prefs.SetCharacterSides("BOB");
    prefs.SetDialogText("dialog");
    prefs.SetSecondDialogFlag(true);
    // The store is empty, so Load itself has to reset each field. Otherwise the values set above
    // would survive, including the dialog text and flag that have no key.
    prefs.Load();
    EXPECT_EQ(prefs, OVPrintingPrefs());
    EXPECT_FALSE(prefs.GetPrintBackwards());
    EXPECT_FALSE(prefs.GetColoredRevisions());
    EXPECT_FALSE(prefs.GetTitlePage());
    EXPECT_FALSE(prefs.GetColoredText());
    EXPECT_EQ(prefs.GetWhichPages(), 0);
    EXPECT_EQ(prefs.GetRevisionSet(), 0);
    EXPECT_EQ(prefs.GetCharacterSides(), "");
    EXPECT_EQ(prefs.GetDialogText(), "");
    EXPECT_FALSE(prefs.GetFirstDialogFlag());
    EXPECT_FALSE(prefs.GetSecondDialogFlag());
}

TEST_F(OVPrintingPrefsTest, SavesTheSevenKeysAndNothingElse)
{
    OVPrintingPrefs prefs;
    prefs.SetPrintBackwards(true);
    prefs.SetColoredText(true);
    prefs.SetWhichPages(1);
    prefs.SetRevisionSet(4);
    prefs.SetColoredRevisions(true);
    prefs.SetTitlePage(true);
    prefs.SetCharacterSides("ANNA|BOB");
    // This text and the two flags are set so that the map comparison below would reveal a key for
    // them.
    prefs.SetDialogText("not stored");
    prefs.SetFirstDialogFlag(true);
    prefs.SetSecondDialogFlag(true);
    prefs.Save();

    // The string is spelled out as std::string because under older variant rules a bare literal
    // converts to the bool alternative.
    const Store expected = {
        {"Print Backwards", true},
        {"Print Colored Text", true},
        {"Print Which Pages", 1},
        {"Print Revision Set", 4},
        {"Print Colored Revisions", true},
        {"Print Title Page", true},
        {"Print Character Sides", std::string("ANNA|BOB")},
    };
    // Comparing whole maps catches a surplus key as well as a missing one or a value of the wrong
    // kind.
    EXPECT_EQ(mStore, expected);

    // A fresh record has nothing left over from prefs, so the values it shows come from the store.
    OVPrintingPrefs loaded;
    loaded.Load();
    EXPECT_TRUE(loaded.GetPrintBackwards());
    EXPECT_TRUE(loaded.GetColoredText());
    EXPECT_EQ(loaded.GetWhichPages(), 1);
    EXPECT_EQ(loaded.GetRevisionSet(), 4);
    EXPECT_TRUE(loaded.GetColoredRevisions());
    EXPECT_TRUE(loaded.GetTitlePage());
    EXPECT_EQ(loaded.GetCharacterSides(), "ANNA|BOB");
    EXPECT_EQ(loaded.GetDialogText(), "");
    EXPECT_FALSE(loaded.GetFirstDialogFlag());
    EXPECT_FALSE(loaded.GetSecondDialogFlag());
}

TEST_F(OVPrintingPrefsTest, ClearEmptiesEveryField)
{
    OVPrintingPrefs prefs;
    prefs.SetRevisionSet(3);
    prefs.SetColoredRevisions(true);
    prefs.SetCharacterSides("X");
    prefs.SetFirstDialogFlag(true);
    // Nothing is saved or loaded here: Clear works on the record alone.
    prefs.Clear();
    EXPECT_EQ(prefs, OVPrintingPrefs());
}

TEST_F(OVPrintingPrefsTest, TheFormatAssistantKeysDefaultToTrueAndAreStoredDirectly)
{
    // These are static and need neither a record nor Load. The store is still empty, so true is
    // the default when the key is absent.
    EXPECT_TRUE(OVPrintingPrefs::GetRunFormatAssistant());
    EXPECT_TRUE(OVPrintingPrefs::GetRunFormatAssistantAsk());
    OVPrintingPrefs::SetRunFormatAssistant(false);
    OVPrintingPrefs::SetRunFormatAssistantAsk(false);
    // Comparing with a Value checks the kind too: a stored int 0 would not equal the bool false.
    EXPECT_EQ(mStore.at("Print Run Format Assistant"), Value(false));
    EXPECT_EQ(mStore.at("Print Run Format Assistant Ask"), Value(false));
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistant());
    EXPECT_FALSE(OVPrintingPrefs::GetRunFormatAssistantAsk());
}

TEST_F(OVPrintingPrefsTest, WhichPagesKeepsOneAndTwoOnly)
{
    // Other numbers become 0 and are not clamped to the nearest valid one: 3 gives 0, not 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}, {100, 0}};
    for (const auto& [in, out] : cases)
        EXPECT_EQ(OVPrintingPrefs::ConvertWhichPages(in), out) << in;
}

TEST_F(OVPrintingPrefsTest, TheSharedRecordLoadsOnFirstUse)
{
    // Other tests may have made it already; reloading shows what is stored.
    mStore["Print Title Page"] = true;
    OVPrintingPrefs& shared = OVPrintingPrefs::Instance();
    EXPECT_EQ(&shared, &OVPrintingPrefs::Instance());
    // Needed because an earlier first use would have filled the record from another store.
    shared.Load();
    EXPECT_TRUE(shared.GetTitlePage());
    // The shared record outlives this test, so the title page flag must not stay set for later
    // ones.
    shared.Clear();
}

} // namespace
