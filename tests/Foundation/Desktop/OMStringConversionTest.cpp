/*
 * Pins the conversion between Mac Roman byte strings and QString in both directions. Bytes must
 * survive the trip through QString unchanged, while text may need its letters composed, or a
 * question mark put in for a character that Mac Roman lacks.
 */
#include "OMStringConversion.h"

#include <gtest/gtest.h>

TEST(OMStringConversion, EveryMacRomanByteSurvivesQString)
{
    std::string bytes;
    for (int c = 0; c < 256; ++c)
        bytes += static_cast<char>(c);
    const QString text = StdStringToQString(bytes);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(QStringToStdString(text), bytes);
}

TEST(OMStringConversion, ReadsMacRomanNotLatin1)
{
    // In Mac Roman 0xD2 and 0xD3 are curly quotes; in Latin-1 they are accented capitals.
    EXPECT_EQ(StdStringToQString("\xD2hi\xD3"), QString::fromUtf8("\u201Chi\u201D"));
    EXPECT_EQ(StdStringToQString("\x8E"), QString::fromUtf8("\u00E9"));
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("caf\u00E9 \u2014 \u20AC")),
              "caf\x8E \xD1 \xDB");
}

TEST(OMStringConversion, SubstitutesWhatMacRomanCannotHold)
{
    // Only the character itself is lost, never the whole text.
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("a\u4E2Db")), "a?b");
    // The emoji takes two UTF-16 units in a QString, yet gives a single question mark.
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("x\U0001F600y")), "x?y");
    // A lone surrogate is malformed text.
    QString broken = QStringLiteral("ab");
    broken.insert(1, QChar(0xD800));
    EXPECT_EQ(QStringToStdString(broken), "a?b");
}

TEST(OMStringConversion, DecomposedLettersFindTheirCharacter)
{
    // e followed by a combining acute accent, as some programs hand it over.
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("caf"
                                                   "e\u0301")),
              "caf\x8E");
}

TEST(OMStringConversion, EmptyAndNul)
{
    EXPECT_EQ(QStringToStdString(QString()), "");
    EXPECT_TRUE(StdStringToQString("").isEmpty());
    // The explicit length keeps the zero byte, which would otherwise end the string.
    EXPECT_EQ(QStringToStdString(StdStringToQString(std::string("a\0b", 3))),
              std::string("a\0b", 3));
}
