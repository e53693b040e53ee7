/*
 * Checks that a name streams as its length and characters, that comparison ignores case, and that
 * a new object has an empty name and the ID -1.
 */
#include "OVNameObject.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

TEST(OVNameObjectTest, StoredAsTheBareName)
{
    struct Case
    {
        const char* name;
        const char* hex;
    };
    // The length counts characters only and no terminator follows: "INT." gives 4 and then four
    // bytes.
    const Case cases[] = {{"INT.", "00000004 494E542E"}, {"", "00000000"}};
    for (const Case& c : cases) {
        OVNameObject object(c.name);
        OVMemObject memory(0, 256);
        {
            OVOStream writer(memory);
            object.Write(writer);
        }
        EXPECT_EQ(BytesOf(memory), Hex(c.hex)) << c.name;
        // The old name must give way even when the stored one is empty.
        OVNameObject read("previous");
        OVIStream reader(memory);
        read.Read(reader);
        EXPECT_EQ(read.GetName(), c.name);
    }
}

TEST(OVNameObjectTest, NamesCompareWithoutCase)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool same;
        bool less;
    };
    // A name that is the start of another sorts first, as "INT" before "INT.". By plain byte
    // values "Banana" (0x42) would come before "apple" (0x61); ignoring case turns that round.
    // Equal names are not less than each other.
    const Case cases[] = {
        {"INT.", "int.", true, false},
        {"INT", "INT.", false, true},
        {"apple", "Banana", false, true},
        {"Banana", "apple", false, false},
        {"EXT.", "EXT.", true, false},
        // Mac OS Roman e-acute (0x8E) and its capital (0x83).
        {"Caf\x8E", "CAF\x83", true, false},
        {"", "a", false, true},
    };
    for (const Case& c : cases) {
        const OVNameObject a(c.a);
        const OVNameObject b(c.b);
        EXPECT_EQ(OVNameObject::IsSameName(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(OVNameObject::IsNameLess(a, b), c.less) << c.a << " / " << c.b;
    }
}

TEST(OVNameObjectTest, NameCanBeSet)
{
    OVNameObject object;
    EXPECT_EQ(object.GetName(), "");
    EXPECT_EQ(object.GetObjectID(), -1);
    object.SetName("Scene Heading");
    EXPECT_EQ(object.GetName(), "Scene Heading");
}
