/*
 * Checks the pair of XML object streams: OVXMLOStream builds a document in an OVMemObject, and
 * OVXMLIStream finds the values in it again by key. The writing tests use WriteNamedValue or
 * WriteObject, then parse the finished bytes as OVXML to check their shape, read them back, or
 * both; other tests start from hand-written XML to reach input the writer does not produce. A
 * writer has to be destroyed before its memory object is examined, because the document arrives
 * there only then. Strings in the program are Mac OS Roman, while the stored document is UTF-8.
 * The progress tests also depend on the single notification center and on a count that outlives
 * each reader.
 */
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "OVException.h"
#include "OVIncrementProgressMessage.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVProgressNotificationNames.h"
#include "OVStreamObject.h"
#include "OVString.h"
#include "OVXML.h"
#include "StTestNotificationCenter.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Given to the writer only; the reader takes no root name, and the hand-written documents below
// use r instead.
constexpr const char* kRoot = "Settings";

// Writes with an XML stream; the memory object holds the document once the
// stream is gone.
std::unique_ptr<OVMemObject> WriteXML(const std::function<void(OVOStream&)>& write)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    {
        // The inner scope destroys the stream before the return, or the caller would get an object
        // that is still empty.
        OVXMLOStream stream(kRoot, *memory);
        write(stream);
    }
    return memory;
}

// Passes only if the action throws an OVException with a message and code 0. ADD_FAILURE does not
// throw, so a missing exception is recorded and the calling test goes on; an exception of another
// type is not caught here.
void ExpectRefused(const std::function<void()>& action)
{
    try {
        action();
        ADD_FAILURE() << "no OVException was thrown";
    } catch (const OVException& e) {
        EXPECT_FALSE(e.GetMessage().empty());
        EXPECT_EQ(e.GetCode(), 0);
    }
}

// A window's settings, one of each kind of value.
class WindowSettings : public OVStreamObject
{
public:
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Title", mTitle);
        WriteNamedValue(stream, "Frame", mFrame);
        WriteNamedValue(stream, "Visible", mVisible);
        WriteNamedValue(stream, "Count", mCount);
    }
    // The results of the calls are ignored, so a key that is absent leaves its member at the value
    // it had before. ObjectsReadTheirKeysInsideTheirElement relies on this for the frame.
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Title", mTitle);
        ReadNamedValue(stream, "Frame", mFrame);
        ReadNamedValue(stream, "Visible", mVisible);
        ReadNamedValue(stream, "Count", mCount);
    }

    std::string mTitle;
    OVGenericRect<int> mFrame;
    bool mVisible = false;
    std::int32_t mCount = 0;
};

// Holds a second stream object, so that its window's keys are stored one element deeper than Name.
class DocumentSettings : public OVStreamObject
{
public:
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Name", mName);
        WriteNamedObject(stream, "Window", mWindow);
    }
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Name", mName);
        ReadNamedObject(stream, "Window", mWindow);
    }

    std::string mName;
    WindowSettings mWindow;
};

TEST(OVXMLOStream, KeyedValuesBecomeChildElementsOfTheRoot)
{
    OVMemObject memory(0, 64);
    // Puts nine bytes there first, so that the length of 0 below shows old contents being
    // discarded and not an object that was empty anyway.
    memory.Write("old bytes", 9);
    {
        OVXMLOStream stream(kRoot, memory);
        // The memory object is emptied at once and filled at the end.
        EXPECT_EQ(memory.GetLength(), 0);
        WriteNamedValue(stream, "Size", std::int32_t{5});
        WriteNamedValue(stream, "Visible", true);
        // Two values are written by now and still no byte has arrived: the stream keeps the
        // document to itself until its destructor runs.
        EXPECT_EQ(memory.GetLength(), 0);
    }

    auto xml = Parsed(TextOf(memory));
    ASSERT_NE(xml, nullptr) << TextOf(memory);
    EXPECT_EQ(xml->GetNodeName(), kRoot);
    // The root is counted too: Settings, Size and Visible make 3.
    EXPECT_EQ(xml->CountElements(), 3);
    ASSERT_TRUE(xml->GoToChild("Size"));
    EXPECT_EQ(xml->GetText(), "5");
    // The cursor stands on Size, so Visible is sought among the siblings after it.
    ASSERT_TRUE(xml->GoToNextNamedSibling("Visible"));
    EXPECT_EQ(xml->GetText(), "true");
}

TEST(OVXMLOStream, SimpleValuesAreTexts)
{
    auto memory = WriteXML([](OVOStream& stream) {
        // An int8 is stored as the character with that code and not as digits: 65 becomes the text
        // A.
        WriteNamedValue(stream, "Int8", std::int8_t{'A'});
        WriteNamedValue(stream, "Int16", std::int16_t{-3});
        // The smallest 32-bit value is spelled as a difference, because 2147483648 does not fit an
        // int and the minus sign would be applied to it only afterwards.
        WriteNamedValue(stream, "Long", std::int32_t{-2147483647 - 1});
        // Unsigned values are stored in signed form: 0xFFFFFFFE is 4294967294, and the same 32
        // bits read as signed are -2.
        WriteNamedValue(stream, "Unsigned", std::uint32_t{0xFFFFFFFE});
        WriteNamedValue(stream, "Bool", false);
        WriteNamedValue(stream, "Text", std::string("Caf\x8E"));
        // An OVString leaves its element but not its text, so the expected entry is an empty
        // string.
        WriteNamedValue(stream, "OVString", OVString("dropped"));
        // WriteInt takes no key, so the element around the number has to be opened and closed by
        // hand.
        stream.BeginElement("Int");
        stream.WriteInt(12);
        stream.EndElement();
    });
    auto xml = Parsed(TextOf(*memory));
    ASSERT_NE(xml, nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Int8", "A"},     {"Int16", "-3"},     {"Long", "-2147483648"}, {"Unsigned", "-2"},
        {"Bool", "false"}, {"Text", "Caf\x8E"}, {"OVString", ""},        {"Int", "12"}};
    for (const auto& [key, text] : expected) {
        ASSERT_TRUE(xml->GoToChild(key)) << key;
        EXPECT_EQ(xml->GetText(), text) << key;
        // Back to the root, as GoToChild looks below the current node and the next key is a
        // sibling of this one.
        xml->GoToParent();
    }
}

TEST(OVXMLOStream, GeometricValuesAreAttributesAsStored)
{
    auto memory = WriteXML([](OVOStream& stream) {
        // The third and fourth numbers are stored as Width 300 and Height 400, as given; no right
        // or bottom edge such as 310 or 420 is worked out from them.
        WriteNamedValue(stream, "Rect", OVGenericRect<int>(10, 20, 300, 400));
        WriteNamedValue(stream, "Point", OVGenericPoint<int>(-1, 2));
        WriteNamedValue(stream, "Size", OVGenericDimension<int>(640, 480));
        WriteNamedValue(stream, "Range", OVGenericRange<int>(3, 9));
    });
    auto xml = Parsed(TextOf(*memory));
    ASSERT_NE(xml, nullptr);
    struct Attribute
    {
        const char* mElement;
        const char* mName;
        int mValue;
    };
    const Attribute expected[] = {
        {"Rect", "Left", 10},  {"Rect", "Top", 20}, {"Rect", "Width", 300}, {"Rect", "Height", 400},
        {"Point", "X", -1},    {"Point", "Y", 2},   {"Size", "Width", 640}, {"Size", "Height", 480},
        {"Range", "Start", 3}, {"Range", "End", 9},
    };
    for (const Attribute& a : expected) {
        ASSERT_TRUE(xml->GoToChild(a.mElement)) << a.mElement;
        EXPECT_EQ(xml->GetIntAttribute(a.mName), a.mValue) << a.mElement << " " << a.mName;
        // The numbers stand in the attributes alone, so the element itself has no text.
        EXPECT_EQ(xml->GetText(), "") << a.mElement;
        xml->GoToParent();
    }
}

TEST(OVXMLOStream, AStringVectorIsASizeAndNumberedStrings)
{
    auto memory = WriteXML([](OVOStream& stream) {
        // The empty string in the middle has to keep its place as String1, or BOB would move down
        // to that number.
        WriteNamedValue(stream, "Names", std::vector<std::string>{"ANNA", "", "BOB"});
        WriteNamedValue(stream, "Old", std::vector<OVString>{OVString("x")});
    });
    auto xml = Parsed(TextOf(*memory));
    ASSERT_NE(xml, nullptr);
    ASSERT_TRUE(xml->GoToChild("Names"));
    std::vector<std::string> children;
    for (bool more = xml->GoToFirstChild(); more; more = xml->GoToNextSibling()) {
        // Skips the indentation between the children.
        if (xml->GetNodeType() == OVXML::kElementNode)
            children.push_back(xml->GetNodeName() + "=" + xml->GetText());
    }
    EXPECT_EQ(children,
              (std::vector<std::string>{"Size=3", "String0=ANNA", "String1=", "String2=BOB"}));
    // Two steps up are needed: the loop ended among the children of Names, so the first step leads
    // to Names and the second to the root.
    xml->GoToParent();
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("Old"));
    // A vector of OVString leaves a bare element, without even a Size.
    EXPECT_FALSE(xml->GoToFirstChild());
}

TEST(OVXMLOStream, NestedObjectsAreNestedElementsWithoutFrames)
{
    DocumentSettings settings;
    settings.mName = "Draft";
    settings.mWindow.mTitle = "Main";
    settings.mWindow.mFrame = {1, 2, 3, 4};
    settings.mWindow.mVisible = true;
    settings.mWindow.mCount = 8;
    auto memory = WriteXML([&](OVOStream& stream) { stream.WriteObject(settings); });

    auto xml = Parsed(TextOf(*memory));
    ASSERT_NE(xml, nullptr);
    // Window is a direct child of the root and Count a direct child of Window; an extra element
    // around the object's values would make one of these steps fail.
    ASSERT_TRUE(xml->GoToChild("Window"));
    ASSERT_TRUE(xml->GoToChild("Count"));
    EXPECT_EQ(xml->GetText(), "8");

    // Reads into a fresh object whose members all differ from the written values, so a value that
    // is not read back shows.
    DocumentSettings back;
    OVXMLIStream reader(*memory);
    reader.ReadObject(back);
    EXPECT_EQ(back.mName, "Draft");
    EXPECT_EQ(back.mWindow.mTitle, "Main");
    EXPECT_EQ(back.mWindow.mFrame, (OVGenericRect<int>{1, 2, 3, 4}));
    EXPECT_TRUE(back.mWindow.mVisible);
    EXPECT_EQ(back.mWindow.mCount, 8);
}

TEST(OVXMLOStream, BinaryOperationsAreRefused)
{
    OVMemObject memory(0, 64);
    {
        OVXMLOStream stream(kRoot, memory);
        OVMemObject source(0, 16);
        // Gives the reader four real bytes, so that CopyBlockFrom is not refused merely for want
        // of a source.
        source.Write("abcd", 4);
        OVIStream reader(source);
        ExpectRefused([&] { stream.WriteFloat(1.5f); });
        ExpectRefused([&] { stream.WriteBytes("raw", 3); });
        ExpectRefused([&] { stream.CopyBlockFrom(reader); });
        // A refusal must leave the stream usable: this value comes after three of them and still
        // has to arrive.
        WriteNamedValue(stream, "After", std::int32_t{1});
        // The element is already open when the float is refused. Scale therefore stays in the
        // document as an empty element, and it has to be closed despite the exception for the
        // document to parse below.
        ExpectRefused([&] { WriteNamedValue(stream, "Scale", 1.5f); });
    }
    // Nothing reached the bytes but the document.
    auto xml = Parsed(TextOf(memory));
    ASSERT_NE(xml, nullptr) << TextOf(memory);
    EXPECT_TRUE(xml->GoToChild("After"));
    xml->GoToParent();
    ASSERT_TRUE(xml->GoToChild("Scale"));
    EXPECT_EQ(xml->GetText(), "");
}

TEST(OVXMLIStream, ReadsBackEveryValue)
{
    auto memory = WriteXML([](OVOStream& stream) {
        WriteNamedValue(stream, "Int8", std::int8_t{'A'});
        WriteNamedValue(stream, "Int16", std::int16_t{-3});
        WriteNamedValue(stream, "Long", std::int32_t{123456});
        WriteNamedValue(stream, "Unsigned", std::uint32_t{0xFFFFFFFE});
        WriteNamedValue(stream, "Bool", true);
        // 0x8E is an e with an acute accent, and 0xD2 and 0xD3 are the curly double quotes of Mac
        // OS Roman.
        WriteNamedValue(stream, "Text", std::string("Caf\x8E \xD2quoted\xD3"));
        WriteNamedValue(stream, "Rect", OVGenericRect<int>(10, 20, 300, 400));
        WriteNamedValue(stream, "Point", OVGenericPoint<int>(-1, 2));
        WriteNamedValue(stream, "Size", OVGenericDimension<int>(640, 480));
        WriteNamedValue(stream, "Range", OVGenericRange<int>(3, 9));
        WriteNamedValue(stream, "Names", std::vector<std::string>{"ANNA", "", "BOB"});
    });
    OVXMLIStream reader(*memory);
    std::int8_t int8 = 0;
    std::int16_t int16 = 0;
    std::int32_t long32 = 0;
    std::uint32_t unsigned32 = 0;
    bool flag = false;
    std::string text;
    OVGenericRect<int> rect;
    OVGenericPoint<int> point;
    OVGenericDimension<int> size;
    OVGenericRange<int> range;
    // Starts with an item, so that a read that appended instead of replacing would leave stale in
    // front of ANNA.
    std::vector<std::string> names = {"stale"};
    EXPECT_TRUE(ReadNamedValue(reader, "Int8", int8));
    EXPECT_TRUE(ReadNamedValue(reader, "Int16", int16));
    EXPECT_TRUE(ReadNamedValue(reader, "Long", long32));
    EXPECT_TRUE(ReadNamedValue(reader, "Unsigned", unsigned32));
    EXPECT_TRUE(ReadNamedValue(reader, "Bool", flag));
    EXPECT_TRUE(ReadNamedValue(reader, "Text", text));
    EXPECT_TRUE(ReadNamedValue(reader, "Rect", rect));
    EXPECT_TRUE(ReadNamedValue(reader, "Point", point));
    EXPECT_TRUE(ReadNamedValue(reader, "Size", size));
    EXPECT_TRUE(ReadNamedValue(reader, "Range", range));
    EXPECT_TRUE(ReadNamedValue(reader, "Names", names));
    EXPECT_EQ(int8, 'A');
    EXPECT_EQ(int16, -3);
    EXPECT_EQ(long32, 123456);
    // Comes back whole although its stored text is -2, since the signed number is turned into the
    // same 32 bits again.
    EXPECT_EQ(unsigned32, 0xFFFFFFFEu);
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "Caf\x8E \xD2quoted\xD3");
    EXPECT_EQ(rect, (OVGenericRect<int>{10, 20, 300, 400}));
    EXPECT_EQ(point, (OVGenericPoint<int>{-1, 2}));
    EXPECT_EQ(size, (OVGenericDimension<int>{640, 480}));
    EXPECT_EQ(range, (OVGenericRange<int>{3, 9}));
    EXPECT_EQ(names, (std::vector<std::string>{"ANNA", "", "BOB"}));
    // The root, the eleven elements written above and the four children of Names (Size and String0
    // to String2) make 16.
    EXPECT_EQ(reader.CountElements(), 1 + 11 + 4);
}

TEST(OVXMLStreams, StringsKeepTheirWhiteSpaceAndParagraphEnds)
{
    // These are texts that trimming or line end handling would change. An XML parser turns a
    // literal carriage return, alone or before a line feed, into a single line feed, so storing
    // one\rtwo\r or a\r\nb\n as plain characters would not bring them back.
    const std::vector<std::string> texts = {"  ", " lead", "trail\t", "one\rtwo\r", "a\r\nb\n", ""};
    auto memory = WriteXML([&](OVOStream& stream) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            WriteNamedValue(stream, "T" + std::to_string(i), texts[i]);
    });
    OVXMLIStream reader(*memory);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Not empty, so that the last text, which is empty, can be told from one that was never
        // read.
        std::string value = "unread";
        EXPECT_TRUE(ReadNamedValue(reader, "T" + std::to_string(i), value));
        EXPECT_EQ(value, texts[i]) << i;
    }
}

TEST(OVXMLIStream, TextsAndAttributesThatAreNoValues)
{
    auto memory = MemoryWith("<r>"
                             "<Number>abc</Number><Bool>TRUE</Bool><Empty/>"
                             "<Rect Left=\"1\" Top=\"x\"/>"
                             "<Old><Size>1</Size><String0>x</String0></Old>"
                             "</r>");
    OVXMLIStream reader(*memory);
    // The presets tell a value that was replaced from one that was left alone: number, flag, text
    // and rect change below, byte and old do not.
    std::int32_t number = 99;
    bool flag = true;
    std::int8_t byte = 'z';
    std::string text = "kept";
    OVGenericRect<int> rect{5, 5, 5, 5};
    std::vector<OVString> old = {OVString("kept")};
    // The result says that the element was found, not that its contents made sense, so all six
    // calls give true.
    EXPECT_TRUE(ReadNamedValue(reader, "Number", number));
    EXPECT_TRUE(ReadNamedValue(reader, "Bool", flag));
    EXPECT_TRUE(ReadNamedValue(reader, "Empty", byte));
    EXPECT_TRUE(ReadNamedValue(reader, "Empty", text));
    EXPECT_TRUE(ReadNamedValue(reader, "Rect", rect));
    EXPECT_TRUE(ReadNamedValue(reader, "Old", old));
    // Text that is no number reads as 0 and does not leave the 99 in place.
    EXPECT_EQ(number, 0);
    // Case matters: TRUE is not the word true, so the flag becomes false.
    EXPECT_FALSE(flag);
    // The same empty element leaves an int8 alone, as there is no character to take, but gives a
    // string the empty text.
    EXPECT_EQ(byte, 'z');
    EXPECT_EQ(text, "");
    // Left is 1. Top holds no number, and Width and Height are absent; each of these three reads
    // as -1 and does not keep its 5.
    EXPECT_EQ(rect, (OVGenericRect<int>{1, -1, -1, -1}));
    // The OVString vector keeps its one old item, although the element holds a Size and a string.
    ASSERT_EQ(old.size(), 1u);
    EXPECT_EQ(old[0].mString, "kept");
}

TEST(OVXMLIStream, StringVectors)
{
    auto memory =
        MemoryWith("<r>"
                   "<Gap><Size>4</Size><String3>d</String3><String0>a</String0>"
                   "<String02>no</String02><String2>c</String2><String9>beyond</String9></Gap>"
                   "<NoSize><String0>a</String0></NoSize>"
                   "<Huge><Size>2000000000</Size><String0>a</String0></Huge>"
                   "<Negative><Size>-4</Size><String0>a</String0></Negative>"
                   "</r>");
    OVXMLIStream reader(*memory);
    struct Case
    {
        const char* mKey;
        std::vector<std::string> mExpected;
    };
    // The size of 4 in Gap admits String0 to String3. They stand in the document as 3, 0, 2 and
    // come out as a, c, d; String02 does not count as number 2, and String9 lies beyond the size.
    // In Negative the size of -4 admits no item, yet the vector is still emptied, unlike in
    // NoSize.
    const Case cases[] = {
        // Items in the order of their numbers; a missing one is skipped.
        {"Gap", {"a", "c", "d"}},
        // Without a size the vector stays as it was.
        {"NoSize", {"before"}},
        // A damaged count reads what is there, at once.
        {"Huge", {"a"}},
        {"Negative", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> value = {"before"};
        EXPECT_TRUE(ReadNamedValue(reader, c.mKey, value)) << c.mKey;
        EXPECT_EQ(value, c.mExpected) << c.mKey;
    }
}

TEST(OVXMLIStream, KeysAreFoundInAnyOrderAndTwice)
{
    auto memory = MemoryWith("<r><A>1</A><B>2</B><C><D>4</D><E>5</E></C><F>6</F></r>");
    OVXMLIStream reader(*memory);
    // Keeps three outcomes apart: the number read, -99 when the key is not found, and the preset
    // -1 if the element were found but the value left alone.
    auto read = [&reader](const std::string& key) {
        std::int32_t value = -1;
        return ReadNamedValue(reader, key, value) ? value : -99;
    };
    // F is the last child and is read first, so a search that only moved forward would miss B and
    // A afterwards.
    EXPECT_EQ(read("F"), 6);
    EXPECT_EQ(read("F"), 6);
    EXPECT_EQ(read("C"), 0); // an element with children has no number text
    EXPECT_EQ(read("B"), 2);
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(read("A"), 1);
    EXPECT_EQ(read("missing"), -99);
    // A failed search must not lose the level the reader is on, so B is still found after it.
    EXPECT_EQ(read("B"), 2);

    // Inside C, then back at the top level.
    ASSERT_TRUE(reader.EnterElement("C"));
    EXPECT_EQ(read("E"), 5);
    EXPECT_EQ(read("D"), 4);
    EXPECT_EQ(read("F"), -99); // not a child of C
    EXPECT_EQ(read("D"), 4);
    // Undoes the EnterElement above; without it the next keys would still be sought among the
    // children of C.
    reader.LeaveElement();
    EXPECT_EQ(read("F"), 6);
    EXPECT_EQ(read("D"), -99); // not a child of the root
    EXPECT_EQ(read("A"), 1);
}

TEST(OVXMLIStream, ObjectsReadTheirKeysInsideTheirElement)
{
    // Both levels have a Title and the inner one comes first in the text, so a search that ignored
    // levels would give Inner for the outer read as well.
    auto memory = MemoryWith("<r><Window><Count>3</Count><Title>Inner</Title></Window>"
                             "<Title>Outer</Title></r>");
    OVXMLIStream reader(*memory);
    WindowSettings window;
    window.mFrame = {7, 7, 7, 7};
    EXPECT_TRUE(ReadNamedObject(reader, "Window", window));
    EXPECT_EQ(window.mTitle, "Inner");
    EXPECT_EQ(window.mCount, 3);
    EXPECT_EQ(window.mFrame, (OVGenericRect<int>{7, 7, 7, 7})); // missing keys keep defaults
    std::string title;
    EXPECT_TRUE(ReadNamedValue(reader, "Title", title));
    EXPECT_EQ(title, "Outer");
}

TEST(OVXMLIStream, BytesThatAreNoDocumentMakeTheConstructorThrow)
{
    // The explicit length of 8 keeps the zero bytes, at which a string made from the bare literal
    // would end. The last case is well formed apart from its declaration, as 1.x is no XML
    // version.
    const std::vector<std::string> cases = {"", "<r>", "plain text",
                                            std::string("\xA7\xA7\xA7\xA7\0\0\0\x08", 8),
                                            "<?xml version=\"1.x\"?><r/>"};
    for (const std::string& bytes : cases) {
        auto memory = MemoryWith(bytes);
        // ExpectRefused would accept any message, while here the exact text matters.
        try {
            OVXMLIStream reader(*memory);
            ADD_FAILURE() << "no OVException for " << bytes;
        } catch (const OVException& e) {
            EXPECT_EQ(e.GetMessage(), "Corrupted file");
            EXPECT_EQ(e.GetCode(), 0);
        }
    }
}

TEST(OVXMLIStream, BinaryOperationsAreRefused)
{
    auto memory = MemoryWith("<r><Scale>1.5</Scale></r>");
    OVXMLIStream reader(*memory);
    OVMemObject target(0, 16);
    OVOStream writer(target);
    float scale = 0;
    char bytes[4] = {};
    ExpectRefused([&] { reader.ReadFloat(scale); });
    ExpectRefused([&] { reader.ReadBytes(bytes, 4); });
    ExpectRefused([&] { reader.CopyBlockTo(writer); });
    // Scale exists and holds 1.5, so it is the float that is refused, not a missing key.
    ExpectRefused([&] { ReadNamedValue(reader, "Scale", scale); });
    // The refused CopyBlockTo must not have written anything to its target.
    EXPECT_EQ(target.GetLength(), 0);
}

class ProgressCounter : public OVObserver
{
public:
    void Notify(const OVNotification& notification) override
    {
        // The cast gives a null pointer for a message of another type. The assertion then leaves
        // Notify before the pointer is used, though it does not end the test that posted.
        const auto* increment = dynamic_cast<const OVProgressMessages::OVIncrementProgressMessage*>(
            notification.mMessage);
        ASSERT_NE(increment, nullptr);
        mAmounts.push_back(increment->GetAmount());
        mTexts.push_back(increment->GetText());
    }
    std::vector<int> mAmounts;
    std::vector<std::string> mTexts;
};

TEST(OVXMLIStream, EveryTwentyFifthElementEnteredPostsProgress)
{
    StTestNotificationCenter centre;
    ProgressCounter counter;
    centre.Center().AddObserver(&counter, OVProgressMessages::kIncrementProgress);

    auto memory = MemoryWith("<r><A/></r>");
    OVXMLIStream reader(*memory);
    // The count runs over all readers, so start from a whole step.
    for (int i = 0; i < OVXMLIStream::kProgressStep * 2; ++i) {
        // Stops right after the first message, when the shared count has just completed a step.
        // Two steps' worth of calls is enough from any starting count, as a message is due within
        // 25.
        if (!counter.mAmounts.empty())
            break;
        reader.EnterElement("missing");
    }
    ASSERT_EQ(counter.mAmounts.size(), 1u);

    // Found or not, every call counts.
    for (int i = 0; i < 24; ++i) {
        // LeaveElement may follow only a successful EnterElement, since a failed one has not gone
        // down a level.
        if (reader.EnterElement("A"))
            reader.LeaveElement();
    }
    EXPECT_EQ(counter.mAmounts.size(), 1u);
    // The 25th call since the first message, after the 24 in the loop, so the second message is
    // due exactly here.
    reader.EnterElement("missing");
    EXPECT_EQ(counter.mAmounts, (std::vector<int>{25, 25}));
    EXPECT_EQ(counter.mTexts, (std::vector<std::string>{"", ""}));
    // Fifty more calls are two whole steps, which takes the two messages to four.
    for (int i = 0; i < 50; ++i)
        reader.EnterElement("missing");
    EXPECT_EQ(counter.mAmounts.size(), 4u);

    // The counter is destroyed before centre, being declared after it, so it has to be taken off
    // the list while it still exists.
    centre.Center().RemoveObserver(&counter, "");
}

TEST(OVXMLIStream, WithoutANotificationCentreProgressIsNotPosted)
{
    // With no center there is nowhere to post. The 60 calls below cover at least two steps
    // whatever count the earlier tests left behind, so the reader does reach the point where a
    // message is due.
    OVNotificationCenter::DeleteInstance();
    auto memory = MemoryWith("<r/>");
    OVXMLIStream reader(*memory);
    for (int i = 0; i < 60; ++i)
        reader.EnterElement("missing");
    // Still none: the reader must not create a center just to have somewhere to post.
    EXPECT_EQ(OVNotificationCenter::FindInstance(), nullptr);
}

TEST(OVXMLStreams, MacRomanTextRoundTripsThroughUTF8)
{
    DocumentSettings settings;
    settings.mName = "Caf\x8E \xD2quoted\xD3";
    // 0xC9 is the ellipsis in Mac OS Roman, stored in UTF-8 as the bytes E2 80 A6.
    settings.mWindow.mTitle = "\xC9";
    auto memory = WriteXML([&](OVOStream& stream) { stream.WriteObject(settings); });

    const std::string text = TextOf(*memory);
    // Searches the stored bytes themselves, because a wrong conversion that the reader undid in
    // the same way would go unnoticed in the round trip below.
    EXPECT_NE(text.find("Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"), std::string::npos) << text;
    EXPECT_NE(text.find("\xE2\x80\xA6"), std::string::npos) << text;

    DocumentSettings back;
    OVXMLIStream reader(*memory);
    reader.ReadObject(back);
    EXPECT_EQ(back.mName, settings.mName);
    EXPECT_EQ(back.mWindow.mTitle, "\xC9");
}

} // namespace
