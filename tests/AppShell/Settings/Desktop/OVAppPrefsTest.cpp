/*
 * Checks how the application preferences object is loaded from and written back to the preference
 * store. A test writes a hand-built byte image under the section key, constructs an OVAppPrefs,
 * which reads it, and compares both the getters and the bytes the object writes again. The image
 * has no field names, so the order and width of the writes are the format. The store is a
 * process-wide instance that each fixture installs and takes away again, and an image must be
 * stored before the object is constructed. Further tests cover the default template, the settings
 * file's mode and the spelling of the keys.
 */
#include "OVAppPrefs.h"

#include "OMOrvaneDirectoryFactory.h"
#include "OMPrefsDataStore.h"
#include "OVCorePreferenceKeys.h"
#include "OVDirectoryFactory.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVPreference.h"
#include "OVPrefsDataStore.h"
#include "OVSettingsKeys.h"
#include "PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A value of "AppP" as some version of the program stored it.
class StoredImage : public OVStreamObject
{
public:
    explicit StoredImage(std::function<void(OVOStream&)> write) : mWrite(std::move(write)) {}
    // Empty because an image is only ever saved through this class; reading it back is the job of
    // the object under test.
    void Read(OVIStream&) override {}
    void Write(OVOStream& stream) override { mWrite(stream); }

private:
    std::function<void(OVOStream&)> mWrite;
};

// Fields 1 to 11, none of them at its default.
void WriteFirstEleven(OVOStream& stream)
{
    // The position of each write is what identifies the field: the -7 in first place comes back
    // from GetInt1 and the 9 in fourth place from GetInt2. Reordering or resizing a line shifts
    // everything after it.
    stream.WriteLong(-7);
    stream.WriteBool(false);
    stream.WriteBool(true);
    stream.WriteLong(9);
    stream.WriteBool(false);
    stream.WriteBool(true);
    stream.WriteLong(-1000);
    stream.WriteBool(true);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteBool(true);
}

// Fields 12 to 21, none of them at its default.
void WriteLastTen(OVOStream& stream)
{
    stream.WriteLong(0); // the printer configuration, an empty frame
    stream.WriteLong(0);
    stream.WriteBool(false);
    stream.WriteBool(true);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteBool(false);
    stream.WriteLong(123456);
    stream.WriteLong(-2);
    stream.WriteBytes("\x01\x02\x03\x04", 4);
}

// Fields 12 to 21 at their defaults.
void WriteDefaultLastTen(OVOStream& stream)
{
    stream.WriteLong(0);
    stream.WriteLong(0);
    stream.WriteBool(true);
    stream.WriteBool(false);
    stream.WriteBool(true);
    stream.WriteBool(true);
    stream.WriteBool(true);
    stream.WriteLong(0);
    stream.WriteLong(0);
    // The length is passed separately because the bytes are all zero, so a length taken from the C
    // string would be 0.
    stream.WriteBytes("\0\0\0\0", 4);
}

// Runs a writer against a memory stream and returns exactly what it wrote, so that expected and
// actual images can be compared as strings.
std::string Bytes(const std::function<void(OVOStream&)>& write)
{
    OVMemObject memory(0, 256);
    {
        // The inner scope ends the stream before the memory is read, so the copy does not depend
        // on what the stream does at its end.
        OVOStream stream(memory);
        write(stream);
    }
    // Built from pointer and length, since an image holds zero bytes that would cut a C string
    // short.
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

// The fields as the object writes them.
std::string Image(OVAppPrefs& prefs)
{
    // Calls Write directly and bypasses the store, so taking an image neither saves the object nor
    // changes what a later object will load.
    return Bytes([&](OVOStream& stream) { prefs.Write(stream); });
}

class OVAppPrefsTest : public DesktopPreferenceTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first and the store is installed on top of it; TearDown undoes
        // the two in the opposite order.
        DesktopPreferenceTest::SetUp();
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    }
    void TearDown() override
    {
        OVPrefsDataStore::DeleteInstance();
        DesktopPreferenceTest::TearDown();
    }

    // Puts a raw image where OVAppPrefs looks for its value. It affects only objects constructed
    // afterwards.
    static void Store(const std::function<void(OVOStream&)>& write)
    {
        StoredImage value(write);
        OVPrefsDataStore::Instance()->Save(value, kAppPrefsSectionKey);
    }
};

TEST_F(OVAppPrefsTest, WithNoStoredValueEveryFieldHasItsDefault)
{
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.GetInt1(), 4);
    EXPECT_TRUE(prefs.GetBool1());
    EXPECT_FALSE(prefs.GetElementShortcuts());
    EXPECT_EQ(prefs.GetInt2(), 5);
    EXPECT_TRUE(prefs.GetBool2());
    EXPECT_TRUE(prefs.GetBlackOnWhite());
    EXPECT_TRUE(prefs.GetBool3());
    EXPECT_TRUE(prefs.mCapitalize);
    EXPECT_TRUE(prefs.GetMigrateDictionaries());
    EXPECT_TRUE(prefs.GetAutoCheckForUpdates());
    EXPECT_TRUE(OVAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_EQ(prefs.mDefaultTemplate.Get(), nullptr);
    // The stored form, field by field.
    const std::string defaults = Bytes([](OVOStream& stream) {
        // The whole image is compared because some fields have no getter check above, such as the
        // 1000 in seventh place.
        stream.WriteLong(4);
        stream.WriteBool(true);
        stream.WriteBool(false);
        stream.WriteLong(5);
        stream.WriteBool(true);
        stream.WriteBool(true);
        stream.WriteLong(1000);
        stream.WriteBool(true);
        stream.WriteBool(true);
        stream.WriteBool(true);
        stream.WriteBool(false);
        WriteDefaultLastTen(stream);
    });
    EXPECT_EQ(Image(prefs), defaults);
}

TEST_F(OVAppPrefsTest, EveryStoredFieldReadsBackAsStored)
{
    const auto stored = [](OVOStream& stream) {
        WriteFirstEleven(stream);
        WriteLastTen(stream);
    };
    // Has to precede the constructor, which is where the stored value is read.
    Store(stored);
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.GetInt1(), -7);
    EXPECT_FALSE(prefs.GetBool1());
    EXPECT_TRUE(prefs.GetElementShortcuts());
    EXPECT_EQ(prefs.GetInt2(), 9);
    EXPECT_FALSE(prefs.GetBool2());
    EXPECT_FALSE(prefs.GetBlackOnWhite());
    EXPECT_FALSE(prefs.GetBool3());
    EXPECT_FALSE(prefs.mCapitalize);
    EXPECT_FALSE(prefs.GetMigrateDictionaries());
    // The stored default of the update check, while its key is absent.
    EXPECT_FALSE(prefs.GetAutoCheckForUpdates());
    // A field that was read into the wrong place or dropped on the way shows up here, even if no
    // getter above looks at it.
    EXPECT_EQ(Image(prefs), Bytes(stored));
}

TEST_F(OVAppPrefsTest, TheObjectWritesItselfBackWhenItGoes)
{
    std::string written;
    {
        // No Save is called in this scope. The destructor at its end has to store the values, and
        // the second object can only have them from there.
        OVAppPrefs prefs;
        prefs.SetInt1(11);
        prefs.SetBool1(false);
        prefs.SetElementShortcuts(true);
        prefs.SetInt2(-3);
        prefs.SetBool2(false);
        prefs.SetBlackOnWhite(false);
        prefs.SetBool3(false);
        prefs.SetMigrateDictionaries(false);
        prefs.mCapitalize = false;
        // Taken after the last setter, while the object still lives, so it is the state the
        // destructor is expected to store.
        written = Image(prefs);
    }
    OVAppPrefs again;
    EXPECT_EQ(Image(again), written);
    EXPECT_FALSE(again.mCapitalize);
    EXPECT_EQ(again.GetInt2(), -3);
}

TEST_F(OVAppPrefsTest, AValueEndingAfterFieldElevenKeepsTheLaterFieldsAtTheirDefaults)
{
    // The image stops exactly between two fields, which is a valid shorter form and not damage.
    // GetInt1 must give the stored -7, while mCapitalize and GetMigrateDictionaries, false when
    // the last ten fields are stored too, stay true.
    Store(WriteFirstEleven);
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.GetInt1(), -7);
    EXPECT_TRUE(prefs.mCapitalize);
    EXPECT_TRUE(prefs.GetMigrateDictionaries());
    // Written back, the value has all 21 fields: the stored eleven followed by the defaults of the
    // other ten.
    EXPECT_EQ(Image(prefs), Bytes([](OVOStream& stream) {
                  WriteFirstEleven(stream);
                  WriteDefaultLastTen(stream);
              }));
}

// A value cut inside a field is damaged: what was read of it does not count.
TEST_F(OVAppPrefsTest, ADamagedValueLeavesTheDefaults)
{
    Store([](OVOStream& stream) {
        stream.WriteLong(-7);
        stream.WriteBool(false);
        stream.WriteBool(true);
        // The fourth field is a long, and a 16-bit number gives it too few bytes. The three fields
        // before it are complete and differ from their defaults, so getting 4, true and false
        // below shows that they were discarded as well.
        stream.WriteInt16(9);
    });
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.GetInt1(), 4);
    EXPECT_TRUE(prefs.GetBool1());
    EXPECT_FALSE(prefs.GetElementShortcuts());
}

TEST_F(OVAppPrefsTest, TheUpdateCheckAndNavigationKeysArePlainPreferences)
{
    OVAppPrefs prefs;
    // Asserted first so that the false read back after the setter is a real change.
    ASSERT_TRUE(prefs.GetAutoCheckForUpdates());
    prefs.SetAutoCheckForUpdates(false);
    EXPECT_FALSE(prefs.GetAutoCheckForUpdates());
    // The object is still alive here, so the setter itself has written the key and did not leave
    // it to the destructor.
    EXPECT_TRUE(OVPreference().HasKey(OVAppPrefs::kAutoCheckForUpdatesPrefKey));

    OVAppPrefs::SetNavigationKeysMimicWord(false);
    EXPECT_FALSE(OVAppPrefs::GetNavigationKeysMimicWord());
    EXPECT_TRUE(OVPreference().HasKey(kNavigationKeysMimicWordPrefKey));
}

// A bundle of resources in the temporary folder, and the directory factory
// that finds folders in it.
class OVAppPrefsTemplateTest : public OVAppPrefsTest
{
protected:
    void SetUp() override
    {
        OVAppPrefsTest::SetUp();
        // The text is copied at once, because the setenv below may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("ORVANE_RESOURCES_DIR"))
            mOldResources = old;
        setenv("ORVANE_RESOURCES_DIR", mBundle.c_str(), 1);
        // Installed only after the variable points at the bundle, so the factory cannot pick up
        // the earlier folder, whenever it reads the variable.
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    }
    void TearDown() override
    {
        OVDirectoryFactory::DeleteInstance();
        // Put back as it was: an earlier value is set again, and a variable that did not exist is
        // removed, which is not the same as setting it to an empty text.
        if (mOldResources)
            setenv("ORVANE_RESOURCES_DIR", mOldResources->c_str(), 1);
        else
            unsetenv("ORVANE_RESOURCES_DIR");
        OVAppPrefsTest::TearDown();
    }

    // Creates a default template in the given subfolder, parents included, and returns its path
    // for comparison. Call it before constructing the OVAppPrefs that should find it.
    std::string Template(const std::string& folder)
    {
        const std::string path = mBundle + "/Data/Templates/" + folder;
        std::filesystem::create_directories(path);
        WriteWholeFile(path + "/" + OVAppPrefs::kDefaultTemplateName, "<Orvane/>");
        return path + "/" + OVAppPrefs::kDefaultTemplateName;
    }

    // Only a path: the folder comes into being when a test creates something in it. The test
    // without a templates folder relies on that.
    const std::string mBundle = mFolder / "bundle";
    // Empty when the variable was not set before the test.
    std::optional<std::string> mOldResources;
};

TEST_F(OVAppPrefsTemplateTest, TheDefaultTemplateIsFoundInASubfolderOfTheTemplates)
{
    // An empty folder and a template with another name are there to be passed over; the wanted
    // file lies two levels down, so the search must go by name and descend more than once.
    std::filesystem::create_directories(mBundle + "/Data/Templates/Empty");
    WriteWholeFile(mBundle + "/Data/Templates/Other.ovxt", "<Orvane/>");
    const std::string found = Template("Screenplays/English");
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.mDefaultTemplate.GetPath(), found);
}

TEST_F(OVAppPrefsTemplateTest, WithoutATemplatesFolderThereIsNoDefaultTemplate)
{
    OVAppPrefs prefs;
    EXPECT_EQ(prefs.mDefaultTemplate.Get(), nullptr);
}

// The template travels beside the stored value, in its own preference.
TEST_F(OVAppPrefsTemplateTest, TheTemplateIsKeptInTheDefaultTemplatePreference)
{
    // Gives the search something to find, so that the chosen path coming back at the end shows
    // that the preference wins over the search.
    Template("Screenplays");
    const std::string chosen = mFolder / "Mine.ovxt";
    WriteWholeFile(chosen, "<Orvane/>");
    {
        // The assignment alone does not end the story: the preference is read after this scope,
        // when the destructor has run.
        OVAppPrefs prefs;
        prefs.mDefaultTemplate = OVFileSpec(chosen);
    }
    OVFileSpec stored;
    // Read straight from the preference, without OVAppPrefs, to show where the path is kept.
    OVPreference().GetFile(kDefaultTemplatePrefKey, stored);
    EXPECT_EQ(stored.GetPath(), chosen);
    OVAppPrefs again;
    EXPECT_EQ(again.mDefaultTemplate.GetPath(), chosen);
}

} // namespace

namespace {

TEST_F(OVAppPrefsTest, SavingOverALongerValueLeavesExactlyTheNewImage)
{
    Store([](OVOStream& stream) {
        WriteFirstEleven(stream);
        WriteLastTen(stream);
        // 300 bytes past the last field make the old value longer than the new one, so any tail
        // that survived the save would show in the size.
        stream.WriteBytes(std::string(300, '\x5A').data(), 300);
    });
    OVAppPrefs prefs;
    prefs.SetInt1(12);
    prefs.Save();
    const QByteArray stored =
        StoredValue(QString::fromStdString(kAppPrefsSectionKey)).toByteArray();
    const std::string image = Image(prefs);
    // The stored value carries four bytes ahead of the image. The size must match before the next
    // line, which would otherwise read past the end of a shorter value.
    ASSERT_EQ(static_cast<std::size_t>(stored.size()), 4 + image.size());
    EXPECT_EQ(std::string(stored.constData() + 4, image.size()), image);
}

TEST_F(OVAppPrefsTest, TheSettingsFileIsReadableByItsOwnerOnly)
{
    // A file another program left open to all keeps its contents but not
    // its mode once the program writes.
    StoreValue("Other", 1);
    // The mode starts as 0644, with the file already there, so the write has to tighten an
    // existing file and not merely create a new one with the right mode.
    std::filesystem::permissions(
        StorePath(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                         std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    OVPreference().SetString(kCorlanPasswordKey, "se cret");
    // The mask keeps the nine permission bits and leaves out set-user-ID and the like. The
    // expected result is 0600.
    EXPECT_EQ(std::filesystem::status(StorePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::string password;
    OVPreference().GetString(kCorlanPasswordKey, password);
    EXPECT_EQ(password, "se cret");
    EXPECT_EQ(StoredValue("Other").toInt(), 1);
}

// These texts are the names values are stored under. Changing one would leave values saved under
// the earlier name unfound, so the table repeats them literally instead of using the constants on
// both sides.
TEST(OVSettingsKeysTest, TheKeysAreSpelledAsStored)
{
    // Each pair points at the constant; the loop dereferences it, so the texts are compared and
    // not the addresses.
    const std::vector<std::pair<const std::string*, const char*>> keys{
        {&kAppPrefsSectionKey, "AppP"},
        {&kCharacterReportSectionKey, "ChrT"},
        {&kStatisticsReportSectionKey, "StrT"},
        {&kScriptReportSectionKey, "SprT"},
        {&kScriptNoteReportSectionKey, "SnrT"},
        {&kLocationReportSectionKey, "LorT"},
        {&kSceneReportSectionKey, "ScrT"},
        {&kCastReportSectionKey, "CarT"},
        {&kPrintSectionKey, "PrnT"},
        {&kHelpSectionKey, "HelP"},
        {&kSummarySectionKey, "SmrT"},
        {&kFormatSectionKey, "ForM"},
        {&kPersonalSectionKey, "PerS"},
        {&kFindSectionKey, "FinD"},
        {&kAuthorSectionKey, "AutH"},
        {&kDateSectionKey, "DatH"},
        {&kEmailSectionKey, "EmaL"},
        {&kRunSectionKey, "Run!"},
        {&kCorlanAutoSignInKey, "Corlan Auto Sign In"},
        {&kCorlanUsernameKey, "Corlan Username"},
        {&kCorlanPasswordKey, "Corlan Password"},
    };
    for (const auto& [key, text] : keys)
        EXPECT_EQ(*key, text);
}

} // namespace
