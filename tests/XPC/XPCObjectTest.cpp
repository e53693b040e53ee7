/*
 * Checks the reference counting of XPCObject handles and the typed access that XPCDictionary gives
 * to them. Copies of a handle point at one shared XPCValue, so the tests look at the raw value's
 * count after each copy, assignment and nesting. The getters and setters are also tried on objects
 * that are not dictionaries, and on missing or wrongly typed keys, where they must answer quietly.
 */
#include "XPCObject.h"
#include "XPCDictionary.h"
#include "XPCValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes through the handle's conversion to void*. The pointer is borrowed and adds no reference, so
// it is valid only while some handle still holds the value.
XPCValue* RawXPCValueOf(const XPCObject& object)
{
    return static_cast<XPCValue*>(static_cast<void*>(object));
}

TEST(XPCObjectTest, CopiesShareTheValueAndTheLastReleaseFreesIt)
{
    XPCObject original = XPCObject::XPCDictionary();
    XPCValue* raw = RawXPCValueOf(original);
    EXPECT_EQ(raw->GetReferenceCount(), 1);
    {
        const XPCObject copy(original);
        EXPECT_EQ(static_cast<void*>(copy), static_cast<void*>(original));
        EXPECT_EQ(raw->GetReferenceCount(), 2);
        XPCObject assigned;
        assigned = copy;
        // Assigning a handle to itself must leave the count alone: original, copy and assigned
        // make 3.
        assigned = assigned;
        EXPECT_EQ(raw->GetReferenceCount(), 3);
    }
    // The copies went; the original still holds the value.
    EXPECT_EQ(raw->GetReferenceCount(), 1);
    // XPCRetained adds a reference of its own to a raw value and does not take over an existing
    // one, so the count rises from 1 to 2.
    const XPCObject retained = XPCObject::XPCRetained(raw);
    EXPECT_EQ(raw->GetReferenceCount(), 2);
}

TEST(XPCObjectTest, NonDictionariesGiveNeutralAnswersAndIgnoreSetters)
{
    const std::vector<XPCObject> notDictionaries = {XPCObject(), XPCObject::XPCError("boom")};
    for (const XPCObject& object : notDictionaries) {
        // -1 tells "not a dictionary" apart from a missing key in a real one, which gives 0.
        EXPECT_EQ(XPCDictionary::GetInt64(object, "n"), -1);
        EXPECT_EQ(XPCDictionary::GetStringValue(object, "s"), "");
        EXPECT_TRUE(XPCDictionary::GetObjectValue(object, "d").IsNull());
        XPCDictionary::SetInt64(object, "n", 5);
        XPCDictionary::SetStringValue(object, "s", "x");
        XPCDictionary::SetObjectValue(object, "d", XPCObject::XPCDictionary());
        // Still -1 and not 5: the setter above stored nothing.
        EXPECT_EQ(XPCDictionary::GetInt64(object, "n"), -1);
    }
    EXPECT_EQ(XPCObject::XPCError("boom").GetErrorDescription(), "boom");
    EXPECT_EQ(XPCObject::XPCDictionary().GetErrorDescription(), "");
}

TEST(XPCObjectTest, DictionaryValuesByKind)
{
    const XPCObject dictionary = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(dictionary, "name", "Sample Script");
    XPCDictionary::SetInt64(dictionary, "count", -7);
    // A missing key and a key of another kind answer the empty value.
    EXPECT_EQ(XPCDictionary::GetStringValue(dictionary, "name"), "Sample Script");
    EXPECT_EQ(XPCDictionary::GetStringValue(dictionary, "missing"), "");
    EXPECT_EQ(XPCDictionary::GetStringValue(dictionary, "count"), "");
    EXPECT_EQ(XPCDictionary::GetInt64(dictionary, "count"), -7);
    EXPECT_EQ(XPCDictionary::GetInt64(dictionary, "missing"), 0);
    // A string is not converted to a number; the wrong kind reads just like a missing key.
    EXPECT_EQ(XPCDictionary::GetInt64(dictionary, "name"), 0);
    // Setting again replaces.
    XPCDictionary::SetStringValue(dictionary, "name", "Get Help");
    EXPECT_EQ(XPCDictionary::GetStringValue(dictionary, "name"), "Get Help");
}

TEST(XPCObjectTest, NestedValuesAreSharedAndADictionaryNeverHoldsItself)
{
    const XPCObject outer = XPCObject::XPCDictionary();
    const XPCObject inner = XPCObject::XPCDictionary();
    XPCDictionary::SetStringValue(inner, "k", "v");
    XPCDictionary::SetObjectValue(outer, "inner", inner);
    // One reference is the local handle, the other the entry in outer: storing shares the value
    // and does not copy it.
    EXPECT_EQ(RawXPCValueOf(inner)->GetReferenceCount(), 2);
    const XPCObject found = XPCDictionary::GetObjectValue(outer, "inner");
    EXPECT_EQ(static_cast<void*>(found), static_cast<void*>(inner));
    EXPECT_EQ(XPCDictionary::GetStringValue(found, "k"), "v");
    EXPECT_TRUE(XPCDictionary::GetObjectValue(outer, "missing").IsNull());

    // Storing a dictionary in itself is ignored. The entry would hold a reference to its own
    // owner, so the count could not fall to zero and the value would never be freed; a count of 1
    // below shows that no such reference was kept.
    XPCDictionary::SetObjectValue(outer, "self", outer);
    EXPECT_TRUE(XPCDictionary::GetObjectValue(outer, "self").IsNull());
    EXPECT_EQ(RawXPCValueOf(outer)->GetReferenceCount(), 1);
}

} // namespace
