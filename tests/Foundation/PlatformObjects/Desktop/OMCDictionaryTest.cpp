/*
 * Checks lookups in a wrapped Qt map by Mac OS Roman keys, with text values converted to that
 * encoding on the way out. Absent keys, values that are not text and a null map give null or empty
 * answers. The second constructor argument says whether the wrapper owns what it is given.
 */
#include "OMCDictionary.h"
#include "OMCArrayImp.h"

#include <gtest/gtest.h>

TEST(OMCDictionary, ValuesByMacRomanKey)
{
    const QString keys[] = {QStringLiteral("Name"), QString::fromUtf8("Caf\u00E9"),
                            QStringLiteral("Count")};
    const QVariant values[] = {QString::fromUtf8("\u201CX\u201D"), QStringLiteral("yes"), 3};
    const OMCDictionary dictionary(keys, values, 3);

    // The curly quotes U+201C and U+201D come back as the single bytes 0xD2 and 0xD3.
    EXPECT_EQ(dictionary.GetString("Name"), "\xD2X\xD3");
    EXPECT_EQ(dictionary.GetString("Caf\x8E"), "yes");
    ASSERT_NE(dictionary.GetValue("Count"), nullptr);
    EXPECT_EQ(dictionary.GetValue("Count")->toInt(), 3);
    // A number is no string.
    EXPECT_EQ(dictionary.GetString("Count"), "");
    EXPECT_EQ(dictionary.GetValue("Missing"), nullptr);
    EXPECT_EQ(dictionary.GetString("Missing"), "");
}

TEST(OMCDictionary, WithoutDictionary)
{
    const OMCDictionary dictionary(nullptr, true);
    EXPECT_EQ(dictionary.GetValue("Name"), nullptr);
    EXPECT_EQ(dictionary.GetString("Name"), "");
}

TEST(OMCDictionary, BorrowedMapStaysWithItsOwner)
{
    QVariantMap map{{QStringLiteral("k"), QStringLiteral("v")}};
    {
        // The map lives on the stack, so a wrapper that deleted it would corrupt memory.
        const OMCDictionary dictionary(&map, false);
        EXPECT_EQ(dictionary.GetString("k"), "v");
    }
    EXPECT_EQ(map.size(), 1);

    QVariantList list{1, 2};
    {
        const OMCArrayImp array(&list, false);
        EXPECT_EQ(array.GetRef()->size(), 2);
    }
    EXPECT_EQ(list.size(), 2);
}
