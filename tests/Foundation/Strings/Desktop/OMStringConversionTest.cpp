#include "OMStringConversion.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

namespace {

// What glibc's "MACINTOSH" charset makes of one byte, as UTF-16 text; empty
// when iconv fails. An oracle of its own, apart from the program's table.
QString IconvMacintoshByte(unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-8", "MACINTOSH");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString();
    char in[1] = {static_cast<char>(byte)};
    char out[8] = {};
    char* inPtr = in;
    char* outPtr = out;
    std::size_t inLeft = 1;
    std::size_t outLeft = sizeof out;
    const std::size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (result == static_cast<std::size_t>(-1))
        return QString();
    return QString::fromUtf8(out, static_cast<qsizetype>(sizeof out - outLeft));
}

} // namespace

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
    EXPECT_EQ(StdStringToQString("\xD2hi\xD3"), QString::fromUtf8("\u201Chi\u201D"));
    EXPECT_EQ(StdStringToQString("\x8E"), QString::fromUtf8("\u00E9"));
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("caf\u00E9 \u2014 \u20AC")),
              "caf\x8E \xD1 \xDB");
}

TEST(OMStringConversion, SubstitutesWhatMacRomanCannotHold)
{
    // Only the character itself is lost, never the whole text.
    EXPECT_EQ(QStringToStdString(QString::fromUtf8("a\u4E2Db")), "a?b");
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
    EXPECT_EQ(QStringToStdString(StdStringToQString(std::string("a\0b", 3))),
              std::string("a\0b", 3));
}

TEST(OMStringConversion, QtEdgeAgreesWithIconvOnEveryByte)
{
    ASSERT_EQ(IconvMacintoshByte('A'), QStringLiteral("A")) << "glibc iconv has no MACINTOSH";
    for (int c = 0; c < 256; ++c) {
        SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << c);
        const std::string byte(1, static_cast<char>(c));
        const QString oracle = IconvMacintoshByte(static_cast<unsigned char>(c));
        ASSERT_EQ(oracle.size(), 1);
        if (c == 0xC6) {
            // glibc says GREEK CAPITAL LETTER DELTA, Apple's table (ours)
            // INCREMENT; text from either source comes back as 0xC6.
            EXPECT_EQ(oracle, QString(QChar(0x0394)));
            EXPECT_EQ(StdStringToQString(byte), QString(QChar(0x2206)));
            EXPECT_EQ(QStringToStdString(oracle), byte);
        } else if (c == 0xF0) {
            // The Apple logo: glibc's private code point U+E01E is not
            // Apple's U+F8FF, so only ours comes back as 0xF0.
            EXPECT_EQ(oracle, QString(QChar(0xE01E)));
            EXPECT_EQ(StdStringToQString(byte), QString(QChar(0xF8FF)));
            EXPECT_EQ(QStringToStdString(oracle), "?");
        } else {
            EXPECT_EQ(StdStringToQString(byte), oracle);
            EXPECT_EQ(QStringToStdString(oracle), byte);
        }
    }
}
