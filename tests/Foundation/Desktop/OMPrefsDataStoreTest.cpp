/*
 * Saves and loads an object through the preference store, and also looks at the settings file
 * through a separate reader, so both the round trip and the stored bytes are checked. The base
 * fixture gives each test its own config folder, so no key is left over from another test.
 */
#include "PreferenceTestSupport.h"

#include "OMCorePlatform.h"
#include "OMPrefsDataStore.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStreamObject.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class Settings : public OVStreamObject
{
public:
    // Must read the fields in the order Write puts them, as nothing in the stream names them.
    void Read(OVIStream& stream) override
    {
        stream.ReadLong(mCount);
        stream.ReadStdString(mName);
    }
    void Write(OVOStream& stream) override
    {
        stream.WriteLong(mCount);
        stream.WriteStdString(mName);
    }

    std::int32_t mCount = 0;
    std::string mName;
};

class OMPrefsDataStoreTest : public DesktopPreferenceTest
{
protected:
    OMPrefsDataStore mStore;
};

} // namespace

TEST_F(OMPrefsDataStoreTest, LoadOfAKeyNeverSavedLeavesTheObject)
{
    Settings settings;
    settings.mCount = 5;
    settings.mName = "default";
    EXPECT_FALSE(mStore.Load(settings, "AppP"));
    EXPECT_EQ(settings.mCount, 5);
    EXPECT_EQ(settings.mName, "default");
    // Asking for a missing key does not create it.
    EXPECT_FALSE(StoredValue("AppP").isValid());
}

TEST_F(OMPrefsDataStoreTest, SaveThenLoadRestoresTheObject)
{
    Settings saved;
    // Four different bytes, so the stored blob shows their order: the highest comes first.
    saved.mCount = 0x01020304;
    saved.mName = "Caf\x8E";
    // The frame's length leaves itself out: 4 bytes of count, 4 of string length and 4 of text
    // make 12, and 16 with the length.
    mStore.Save(saved, "AppP");

    // One framed object: its length, then the fields.
    EXPECT_EQ(StoredValue("AppP"), QVariant(QByteArray("\x00\x00\x00\x0C"
                                                       "\x01\x02\x03\x04"
                                                       "\x00\x00\x00\x04"
                                                       "Caf\x8E",
                                                       16)));

    Settings loaded;
    EXPECT_TRUE(mStore.Load(loaded, "AppP"));
    EXPECT_EQ(loaded.mCount, 0x01020304);
    EXPECT_EQ(loaded.mName, "Caf\x8E");

    // Saving again replaces the blob rather than adding to it.
    saved.mName = "";
    mStore.Save(saved, "AppP");
    // The frame's length, the count and the string's length take 4 bytes each; an empty name adds
    // none.
    EXPECT_EQ(StoredValue("AppP").toByteArray().size(), 12);
    EXPECT_TRUE(mStore.Load(loaded, "AppP"));
    EXPECT_EQ(loaded.mName, "");
}

TEST_F(OMPrefsDataStoreTest, PlatformInstallsTheStoreAndThePreferences)
{
    OMCorePlatform::Install();
    EXPECT_NE(dynamic_cast<OMPrefsDataStore*>(OVPrefsDataStore::Instance()), nullptr);
    EXPECT_NE(dynamic_cast<OMPreferencesFactory*>(OVPreferencesFactory::Instance()), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVPrefsDataStore::Instance(), nullptr);
    EXPECT_EQ(OVPreferencesFactory::Instance(), nullptr);
}
