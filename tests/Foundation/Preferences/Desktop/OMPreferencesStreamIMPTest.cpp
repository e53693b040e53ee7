/*
 * Drives a byte stream backed by one stored preference: each test seeds the settings, opens a
 * stream on a key, and checks what the stream holds or leaves behind. Written bytes stay in the
 * stream's own buffer until its destructor runs. That is why the inner blocks matter: the closing
 * brace is the moment after which the stored value may be examined.
 */
#include "PreferenceTestSupport.h"

#include "OMPreferencesStreamIMP.h"

#include <gtest/gtest.h>

#include <string>

class OMPreferencesStreamIMPTest : public DesktopPreferenceTest
{
};

namespace {

// Seeks to 0 first, so the whole content comes back wherever the caller left the position.
std::string ReadAll(OMPreferencesStreamIMP& store)
{
    std::string bytes(static_cast<std::size_t>(store.GetSize()), '\0');
    store.SetPosition(0);
    store.Read(bytes.data(), store.GetSize());
    return bytes;
}

} // namespace

TEST_F(OMPreferencesStreamIMPTest, LoadsTheBlobAtItsStart)
{
    StoreValue("Blob", QByteArray("\x00\x01\x02zz", 5));
    OMPreferencesStreamIMP store("Blob");
    EXPECT_EQ(store.GetSize(), 5);
    EXPECT_EQ(store.GetPosition(), 0);
    EXPECT_EQ(ReadAll(store), std::string("\x00\x01\x02zz", 5));
}

TEST_F(OMPreferencesStreamIMPTest, NoBlobGivesAnEmptyStore)
{
    StoreValue("Text", QString("not bytes"));
    for (const char* key : {"Absent", "Text"}) {
        OMPreferencesStreamIMP store(key);
        EXPECT_EQ(store.GetSize(), 0) << key;
    }
    // Neither store wrote anything back.
    EXPECT_FALSE(StoredValue("Absent").isValid());
    EXPECT_EQ(StoredValue("Text"), QVariant(QString("not bytes")));
}

TEST_F(OMPreferencesStreamIMPTest, ReadingAloneNeverWritesBack)
{
    StoreValue("Blob", QByteArray("abc"));
    {
        OMPreferencesStreamIMP store("Blob");
        ReadAll(store);
        store.SetSize(1); // A size change alone is not a write.
        // Changed while the stream is still open, so writing back its old "abc" would overwrite
        // this value and be noticed.
        StoreValue("Blob", QByteArray("changed elsewhere"));
    }
    EXPECT_EQ(StoredValue("Blob"), QVariant(QByteArray("changed elsewhere")));
}

TEST_F(OMPreferencesStreamIMPTest, WrittenBufferIsStoredWholeWhenTheStoreGoes)
{
    StoreValue("Blob", QByteArray("0123456789"));
    {
        OMPreferencesStreamIMP store("Blob");
        store.SetPosition(2);
        store.Write("ab", 2);
        // Moving back to 0 shows that the stored length doesn't depend on the final position.
        store.SetPosition(0);
        EXPECT_EQ(StoredValue("Blob"), QVariant(QByteArray("0123456789")));
    }
    EXPECT_EQ(StoredValue("Blob"), QVariant(QByteArray("01ab456789")));
    EXPECT_NE(ReadWholeFile(StorePath()).find("Blob="), std::string::npos);
}
