/*
 * Checks the text forms of the input and output streams over a memory object. Some calls work on
 * text, such as ReadLong and WriteLong on decimal digits, while others, such as ReadInt and
 * WriteInt, keep the binary form, so the choice of call decides the format. The writer puts no
 * separators between values, while the reader needs white space or another ending byte between
 * numbers. Lines are read together with the blank lines after them, and nested objects are refused
 * in both directions.
 */
#include "OVException.h"
#include "OVITextStream.h"
#include "OVMemObject.h"
#include "OVOTextStream.h"
#include "OVString.h"
#include "StreamTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// A memory object holding the text, ready to be read.
class TextMemory
{
public:
    explicit TextMemory(const std::string& text) : mMemory(16, 16)
    {
        Load(mMemory, Bytes(text.begin(), text.end()));
    }
    // Returns the member itself, so the TextMemory has to live as long as a stream uses it.
    OVMemObject& Get() { return mMemory; }

private:
    OVMemObject mMemory;
};

std::string WrittenTextOf(const OVMemObject& memory)
{
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

// ---- Reading numbers ----

TEST(OVITextStreamTest, ReadsSignedDecimalTokensAcrossWhiteSpace)
{
    // The blanks before a number are skipped as part of reading it, so the second read starts on
    // the blank that ended the first.
    TextMemory text("  -12 7");
    OVITextStream stream(text.Get());
    std::int32_t first = 0;
    std::int32_t second = 0;
    stream.ReadLong(first).ReadLong(second);
    EXPECT_EQ(first, -12);
    EXPECT_EQ(second, 7);
    EXPECT_TRUE(stream.IsAtEnd());
}

// A token that is no valid number gives -1, which a caller cannot tell from a real -1 in the text.
// The position tells how much was consumed: nothing for "abc", but the whole run of digits for a
// number that is too large.
TEST(OVITextStreamTest, NumberTokensByCase)
{
    struct Case
    {
        const char* mText;
        std::int32_t mValue;
        std::int32_t mPositionAfter;
    };
    const Case cases[] = {
        {"42", 42, 2},                  // the token runs to the end of the data
        {"+5;", 5, 2},                  // the byte that ends the token stays
        {"\t\r\n\v\f 8", 8, 7},         // every kind of white space is skipped
        {"abc", -1, 0},                 // not a number; nothing consumed
        {"-", -1, 1},                   // a sign alone
        {"3-4", 3, 1},                  // a sign only leads
        {"2147483647", INT32_MAX, 10},  // the largest value
        {"-2147483648", INT32_MIN, 11}, // the smallest value
        {"2147483648", -1, 10},         // one beyond: not a 32-bit number
        {"99999999999999999999", -1, 20},
        {"007", 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        TextMemory text(c.mText);
        OVITextStream stream(text.Get());
        // No case expects 99, so a target left unchanged would be noticed.
        std::int32_t value = 99;
        stream.ReadLong(value);
        EXPECT_EQ(value, c.mValue);
        EXPECT_EQ(stream.GetPosition(), c.mPositionAfter);
    }
}

TEST(OVITextStreamTest, ReadsBeyondTheEndLeaveTargetsUnchanged)
{
    // With nothing but white space left, the targets keep their values. This differs from a bad
    // token, which sets the number to -1.
    for (const char* data : {"", "   \r\n"}) {
        // Prints the text with its line ends escaped, so that the two cases can be told apart.
        SCOPED_TRACE(testing::PrintToString(data));
        TextMemory text(data);
        OVITextStream stream(text.Get());
        std::int32_t number = 99;
        std::int16_t small = 9;
        bool flag = true;
        OVString word("keep");
        OVGenericRect<int> rect(1, 2, 3, 4);
        stream.ReadLong(number).ReadInt16(small).ReadBool(flag).ReadString(word).ReadRect(rect);
        EXPECT_EQ(number, 99);
        EXPECT_EQ(small, 9);
        EXPECT_TRUE(flag);
        EXPECT_EQ(word.mString, "keep");
        EXPECT_EQ(rect, OVGenericRect<int>(1, 2, 3, 4));
    }
}

TEST(OVITextStreamTest, SmallNumbersAndBooleansAreDecimalTokens)
{
    TextMemory text("70000 -3 0 2 65536");
    OVITextStream stream(text.Get());
    std::int16_t wrapped = 0;
    std::int16_t negative = 0;
    bool zero = true;
    bool two = false;
    bool lowBitsZero = true;
    stream.ReadInt16(wrapped).ReadInt16(negative).ReadBool(zero).ReadBool(two).ReadBool(
        lowBitsZero);
    // Only the low 16 bits are kept: 70000 - 65536 = 4464.
    EXPECT_EQ(wrapped, static_cast<std::int16_t>(70000));
    EXPECT_EQ(negative, -3);
    EXPECT_FALSE(zero);
    // The 2 counts as true because it is not zero, while 65536 has 16 low bits of zero and so
    // gives false.
    EXPECT_TRUE(two);
    // Read as a 16-bit number, like the binary form.
    EXPECT_FALSE(lowBitsZero);
}

TEST(OVITextStreamTest, GeometryIsReadAsDecimalTokens)
{
    // The double blanks carry no meaning, as any run of white space separates two tokens. The last
    // two tokens, 7 and 8, stay unread.
    TextMemory text("1 2  3 4 10 20 30 40  5 6  7 8");
    OVITextStream stream(text.Get());
    OVGenericPoint<int> point;
    OVGenericRect<int> rect;
    OVGenericDimension<int> dimension;
    OVGenericRange<int> range;
    stream.ReadPoint(point).ReadRect(rect).ReadDimension(dimension).ReadRange(range);
    EXPECT_EQ(point, OVGenericPoint<int>(1, 2));
    // Stored as left, top, right, bottom.
    EXPECT_EQ(rect, OVGenericRect<int>(3, 4, 7, 16));
    EXPECT_EQ(dimension, OVGenericDimension<int>(30, 40));
    // The range reads the next two tokens.
    EXPECT_EQ(range, OVGenericRange<int>(5, 6));
}

TEST(OVITextStreamTest, IntFloatStdStringAndBytesStayBinary)
{
    OVMemObject memory(16, 16);
    // In order: the integer 5, a string length of 2 with "ab", the float 1.0 and the byte "z". The
    // integers have their highest byte first, but the float has its lowest byte first.
    Load(memory, Hex("00 00 00 05  00 00 00 02 61 62  00 00 80 3F  7A"));
    OVITextStream stream(memory);
    std::int32_t value = 0;
    std::string text;
    float number = 0;
    char byte = 0;
    stream.ReadInt(value).ReadStdString(text).ReadFloat(number);
    stream.ReadBytes(&byte, 1);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(number, 1.0f);
    EXPECT_EQ(byte, 'z');
}

TEST(OVITextStreamTest, BinaryStringLengthBeyondTheDataIsCorrupted)
{
    OVMemObject memory(16, 16);
    // The length claims 9 bytes while just one follows; the target must keep its old text.
    Load(memory, Hex("00 00 00 09 61"));
    OVITextStream stream(memory);
    std::string text("kept");
    ExpectCorrupted([&] { stream.ReadStdString(text); });
    EXPECT_EQ(text, "kept");
}

// ---- Reading strings and lines ----

TEST(OVITextStreamTest, StringTokenStopsOnTheBlankAndAppends)
{
    TextMemory text("abc def");
    OVITextStream stream(text.Get());
    OVString first;
    stream.ReadString(first);
    EXPECT_EQ(first.mString, "abc");
    // The blank that ended the token is not consumed; the next read skips it.
    EXPECT_EQ(stream.GetPosition(), 3);

    // ReadString appends to the target, so a caller who wants the token alone has to pass an empty
    // string.
    OVString second("x");
    stream.ReadString(second);
    EXPECT_EQ(second.mString, "xdef");
    EXPECT_TRUE(stream.IsAtEnd());
}

TEST(OVITextStreamTest, StringVectorReadsACountThenTokens)
{
    TextMemory text("3 ab cd\tef gh");
    OVITextStream stream(text.Get());
    // New items are added behind the existing one, so the result has 1 + 3 items, and "gh" remains
    // in the stream.
    std::vector<OVString> items{OVString("old")};
    stream.ReadStringVector(items);
    std::vector<std::string> texts;
    for (const OVString& item : items)
        texts.push_back(item.mString);
    // Each item is its own token, not the tokens so far.
    EXPECT_THAT(texts, ElementsAre("old", "ab", "cd", "ef"));
}

TEST(OVITextStreamTest, StringVectorCountBeyondTheDataIsCorrupted)
{
    // The count is far more than the two bytes that follow could hold, so it is refused before an
    // item is added.
    TextMemory text("2000000000 a");
    OVITextStream stream(text.Get());
    std::vector<OVString> items;
    ExpectCorrupted([&] { stream.ReadStringVector(items); });
    EXPECT_TRUE(items.empty());
}

TEST(OVITextStreamTest, BlankLinesAreSkippedAndCounted)
{
    struct Case
    {
        const char* mName;
        std::string mText;
    };
    // The first line end closes "a" and the next two are the blank lines, which gives 2. A
    // carriage return with its line feed counts as one line end, so both texts give the same
    // counts.
    const Case cases[] = {{"LF", "a\n\n\nb\n"}, {"CR LF", "a\r\n\r\n\r\nb\r\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TextMemory text(c.mText);
        OVITextStream stream(text.Get());
        // Starts at a value that no count can have, to show that ReadLine sets it.
        int blankLines = -1;
        EXPECT_EQ(stream.ReadLine(blankLines), "a");
        EXPECT_EQ(blankLines, 2);
        EXPECT_EQ(stream.ReadLine(blankLines), "b");
        EXPECT_EQ(blankLines, 0);
        EXPECT_TRUE(stream.IsAtEnd());
        // Reading at the end gives an empty line, so the text alone does not tell the end from a
        // blank line; IsAtEnd does.
        EXPECT_EQ(stream.ReadLine(blankLines), "");
    }
}

TEST(OVITextStreamTest, LinesEndingInCarriageReturnsLeaveTheCountAlone)
{
    // The run of carriage returns is skipped as a whole, but without line feeds the count is not
    // written. A caller has to set it beforehand if it is to mean anything.
    TextMemory text("one\r\r\rtwo");
    OVITextStream stream(text.Get());
    int blankLines = 7;
    EXPECT_EQ(stream.ReadLine(blankLines), "one");
    EXPECT_EQ(blankLines, 7);
    EXPECT_EQ(stream.ReadLine(blankLines), "two");
    EXPECT_EQ(blankLines, 7);
}

TEST(OVITextStreamTest, LineEdgeCases)
{
    struct Case
    {
        const char* mName;
        std::string mText;
        std::vector<std::string> mLines;
    };
    const std::string hundred(100, 'h');
    const std::string long250(250, 'L');
    // The case with leading line ends gives one empty line, not two: the first line end closes an
    // empty line, and the second is skipped as a blank line after it. Blanks and tabs are kept,
    // unlike in the reading of tokens.
    const Case cases[] = {
        {"empty data", "", {""}},
        {"leading line ends", "\r\n\nx", {"", "x"}},
        {"no final line end", "last", {"last"}},
        {"line end at a chunk boundary", hundred + "\nnext", {hundred, "next"}},
        {"line over several chunks", long250 + "\r\nz\n", {long250, "z"}},
        {"blanks belong to the line", " a b \t\n", {" a b \t"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TextMemory text(c.mText);
        OVITextStream stream(text.Get());
        std::vector<std::string> lines;
        // The test comes after the read, so empty data still gives one empty line.
        do {
            lines.push_back(stream.ReadLine());
        } while (!stream.IsAtEnd());
        EXPECT_EQ(lines, c.mLines);
    }
}

TEST(OVITextStreamTest, NestedObjectsAreRejected)
{
    // The text looks like a length followed by content, yet the call must fail before it reads any
    // of it.
    TextMemory text("4 1234");
    OVITextStream stream(text.Get());
    LongsObject object({7});
    try {
        stream.ReadObject(object);
        ADD_FAILURE() << "no OVException was thrown";
    } catch (const OVException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_NE(e.GetMessage().find("text stream"), std::string::npos) << e.GetMessage();
    }
    // After the refusal, both the object and the stream position are as they were.
    EXPECT_THAT(object.mValues, ElementsAre(7));
    EXPECT_EQ(stream.GetPosition(), 0);
}

// ---- Writing ----

TEST(OVOTextStreamTest, LinesEndInCarriageReturnAndOptionalLineFeed)
{
    OVMemObject memory(16, 16);
    {
        OVOTextStream stream(memory);
        stream.WriteLine("x", true);
    }
    EXPECT_EQ(BytesOf(memory), Hex("78 0D 0A"));
    {
        // A second stream on the same memory starts from empty: the line feed of the first one is
        // gone. The empty line adds just its own carriage return.
        OVOTextStream stream(memory);
        stream.WriteLine("x", false);
        stream.WriteLine("", false);
    }
    EXPECT_EQ(BytesOf(memory), Hex("78 0D 0D"));
}

TEST(OVOTextStreamTest, NumbersAreDecimalWithNothingAround)
{
    OVMemObject memory(16, 16);
    OVOTextStream stream(memory);
    // The two numbers run together as "12" and would read back as one, so the caller has to write
    // a separator.
    stream.WriteLong(1).WriteLong(2);
    EXPECT_EQ(WrittenTextOf(memory), "12");

    // Rewind moves just the position; the 16 bytes that follow cover the two old ones.
    stream.Rewind();
    stream.WriteLong(INT32_MIN)
        .WriteString(OVString(" "))
        .WriteInt16(-3)
        .WriteBool(true)
        .WriteBool(false);
    // After the blank come -3, then 1 for true and 0 for false.
    EXPECT_EQ(WrittenTextOf(memory), "-2147483648 -310");
}

TEST(OVOTextStreamTest, StringsAreTheirBareBytes)
{
    OVMemObject memory(16, 16);
    OVOTextStream stream(memory);
    // No length is written in front, while ReadStdString of the text reader expects a binary
    // length, so these two calls do not form a pair.
    stream.WriteStdString("ab").WriteString(OVString("cd")).WriteCString("ef").WriteStdString("");
    EXPECT_EQ(WrittenTextOf(memory), "abcdef");
}

TEST(OVOTextStreamTest, GeometryAndCountsAreDecimal)
{
    OVMemObject memory(16, 16);
    OVOTextStream stream(memory);
    // The bars mark where one value ends, since the numbers themselves run together.
    stream.WritePoint(OVGenericPoint<int>(1, 2));
    stream.WriteString(OVString("|"));
    // Written by its edges, the rectangle has right 3 + 7 = 10 and bottom 4 + 16 = 20, hence
    // "341020".
    stream.WriteRect(OVGenericRect<int>(3, 4, 7, 16));
    stream.WriteString(OVString("|"));
    stream.WriteDimension(OVGenericDimension<int>(5, 6)).WriteString(OVString("|"));
    stream.WriteRange(OVGenericRange<int>(-1, 8)).WriteString(OVString("|"));
    // The vector is its decimal count and then the bare strings: "2ab".
    stream.WriteStdStringVector({"a", "b"});
    // Right and bottom, not width and height.
    EXPECT_EQ(WrittenTextOf(memory), "12|341020|56|-18|2ab");
}

TEST(OVOTextStreamTest, IntUnsignedFloatAndBytesStayBinary)
{
    OVMemObject memory(16, 16);
    OVOTextStream stream(memory);
    stream.WriteInt(5).WriteUnsigned(0xA1B2C3D4).WriteFloat(1.0f).WriteInt8('z');
    stream.WriteBytes("!", 1);
    // These match the binary forms that the text reader expects: integers with the highest byte
    // first, the float 1.0 with the lowest byte first.
    EXPECT_EQ(BytesOf(memory), Hex("00000005 A1B2C3D4 0000803F 7A 21"));
}

TEST(OVOTextStreamTest, NestedObjectsAreRejectedWithoutWritingAnything)
{
    OVMemObject memory(16, 16);
    OVOTextStream stream(memory);
    stream.WriteString(OVString("head"));
    // Forty values would far exceed the 16 bytes that the memory starts with, so even a partly
    // written object would show behind "head".
    LongsObject object(std::vector<std::int32_t>(40, 123456));
    try {
        stream.WriteObject(object);
        ADD_FAILURE() << "no OVException was thrown";
    } catch (const OVException& e) {
        EXPECT_EQ(e.GetCode(), 0);
        EXPECT_NE(e.GetMessage().find("text stream"), std::string::npos) << e.GetMessage();
    }
    EXPECT_EQ(WrittenTextOf(memory), "head");
}

TEST(OVOTextStreamTest, ConstructionEmptiesTheBuffer)
{
    TextMemory text("old contents");
    OVOTextStream stream(text.Get());
    // The old text is dropped by the constructor, before anything is written.
    EXPECT_EQ(stream.GetSize(), 0);
    stream.WriteString(OVString("new"));
    EXPECT_EQ(WrittenTextOf(text.Get()), "new");
}

TEST(OVTextStreamTest, WrittenTextReadsBack)
{
    OVMemObject memory(16, 16);
    {
        OVOTextStream writer(memory);
        // Without the blank the text would be "-402", a single number.
        writer.WriteLong(-40).WriteString(OVString(" ")).WriteLong(2);
        writer.WriteLine("", true);
        writer.WriteLine("INT. HOUSE - DAY", true);
        // This empty line is what the reader later reports as one blank line after the heading.
        writer.WriteLine("", true);
        writer.WriteLine("Rain.", true);
    }
    OVITextStream reader(memory);
    std::int32_t first = 0;
    std::int32_t second = 0;
    // The second number ends on the carriage return, which stays in the stream for the ReadLine
    // below.
    reader.ReadLong(first).ReadLong(second);
    EXPECT_EQ(first, -40);
    EXPECT_EQ(second, 2);
    int blankLines = -1;
    // The rest of the number line is empty.
    EXPECT_EQ(reader.ReadLine(blankLines), "");
    EXPECT_EQ(blankLines, 0);
    EXPECT_EQ(reader.ReadLine(blankLines), "INT. HOUSE - DAY");
    EXPECT_EQ(blankLines, 1);
    EXPECT_EQ(reader.ReadLine(blankLines), "Rain.");
    EXPECT_EQ(blankLines, 0);
    EXPECT_TRUE(reader.IsAtEnd());
}

} // namespace
