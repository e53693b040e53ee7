/*
 * Streams a fixed set of stored objects, so that one pair of calls exercises a wide range of
 * readers and writers. StoredObjects owns one of each object and passes them in turn to a visitor
 * through ForEach, which its Read and Write share, so the keys and their order cannot drift apart.
 * Inside it, StoredValues covers single values and StoredLists covers vectors, and those two spell
 * out their keys twice, once for each direction. BinaryExtras stands apart from StoredObjects,
 * because a document of that set has to suit the XML streams too.
 */
#pragma once

#include "OVColor.h"
#include "OVCoreStringEmbeddedRef.h"
#include "OVDocumentSecurity.h"
#include "OVFontMapObject.h"
#include "OVFontSpec.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVSPDocumentHeader.h"
#include "OVSetMember.h"
#include "OVSpellCheckDocData.h"
#include "OVStreamObjectVector.h"
#include "OVString.h"
#include "OVStyleSheetID.h"
#include "OVWindowState.h"

#include <cstdint>
#include <string>
#include <vector>

// One of each object the core stores, read and written under fixed keys: the
// fuzz targets of the binary and the XML streams read a document of them, and
// the seed maker writes one with the project's own writers.

// A colour is no stream object of its own; documents store it inside others.
class StoredColor : public OVStreamObject
{
public:
    // No key is given here: the caller supplies it, as StoredObjects does with "Color". The
    // wrapper exists because that visitor accepts only an OVStreamObject.
    void Read(OVIStream& stream) override { ReadColor(stream, mColor); }
    void Write(OVOStream& stream) override { WriteColor(stream, mColor); }
    OVColor mColor;
};

// Values of every type the streams read, in one object.
class StoredValues : public OVStreamObject
{
public:
    // Keys and order mirror Write line for line, so a value added to one needs the same key at the
    // same place in the other.
    void Read(OVIStream& stream) override
    {
        ReadNamedValue(stream, "Int8", mInt8);
        ReadNamedValue(stream, "Int16", mInt16);
        ReadNamedValue(stream, "Long", mLong);
        ReadNamedValue(stream, "Unsigned", mUnsigned);
        ReadNamedValue(stream, "Bool", mBool);
        ReadNamedValue(stream, "Text", mText);
        ReadNamedValue(stream, "String", mString);
        ReadNamedValue(stream, "Texts", mTexts);
        ReadNamedValue(stream, "Strings", mStrings);
        ReadNamedValue(stream, "Point", mPoint);
        ReadNamedValue(stream, "Rect", mRect);
        ReadNamedValue(stream, "Dimension", mDimension);
        ReadNamedValue(stream, "Range", mRange);
    }
    void Write(OVOStream& stream) override
    {
        WriteNamedValue(stream, "Int8", mInt8);
        WriteNamedValue(stream, "Int16", mInt16);
        WriteNamedValue(stream, "Long", mLong);
        WriteNamedValue(stream, "Unsigned", mUnsigned);
        WriteNamedValue(stream, "Bool", mBool);
        WriteNamedValue(stream, "Text", mText);
        WriteNamedValue(stream, "String", mString);
        WriteNamedValue(stream, "Texts", mTexts);
        WriteNamedValue(stream, "Strings", mStrings);
        WriteNamedValue(stream, "Point", mPoint);
        WriteNamedValue(stream, "Rect", mRect);
        WriteNamedValue(stream, "Dimension", mDimension);
        WriteNamedValue(stream, "Range", mRange);
    }

    // The zeros matter when an object is written without having been read first: the plain numbers
    // would otherwise hold indeterminate values.
    std::int8_t mInt8 = 0;
    std::int16_t mInt16 = 0;
    std::int32_t mLong = 0;
    std::uint32_t mUnsigned = 0;
    bool mBool = false;
    // The declared type selects which reader and writer run, so std::string and OVString are both
    // kept, singly here and as vectors below. Changing a field's type changes what is exercised.
    std::string mText;
    OVString mString;
    std::vector<std::string> mTexts;
    std::vector<OVString> mStrings;
    OVGenericPoint<int> mPoint;
    OVGenericRect<int> mRect;
    OVGenericDimension<int> mDimension;
    OVGenericRange<int> mRange;
};

// Lists of objects and of values, each with its count.
class StoredLists : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override
    {
        // The adapters are locals given the address of a member vector, so what is read lands in
        // the members and outlasts this call. Each adapter's element type has to match its
        // vector's.
        OVStreamObjectVector<OVFontMapObject> fontMap(&mFontMap);
        OVStreamObjectVector<OVSetMember> members(&mMembers);
        OVStreamObjectVector<std::int32_t> numbers(&mNumbers);
        OVStreamObjectVector<std::string> texts(&mTexts);
        OVStreamObjectVector<OVGenericRect<int>> rects(&mRects);
        ReadNamedObject(stream, "FontMap", fontMap);
        ReadNamedObject(stream, "Members", members);
        ReadNamedObject(stream, "Numbers", numbers);
        ReadNamedObject(stream, "Texts", texts);
        ReadNamedObject(stream, "Rects", rects);
    }
    void Write(OVOStream& stream) override
    {
        OVStreamObjectVector<OVFontMapObject> fontMap(&mFontMap);
        OVStreamObjectVector<OVSetMember> members(&mMembers);
        OVStreamObjectVector<std::int32_t> numbers(&mNumbers);
        OVStreamObjectVector<std::string> texts(&mTexts);
        OVStreamObjectVector<OVGenericRect<int>> rects(&mRects);
        WriteNamedObject(stream, "FontMap", fontMap);
        WriteNamedObject(stream, "Members", members);
        WriteNamedObject(stream, "Numbers", numbers);
        WriteNamedObject(stream, "Texts", texts);
        WriteNamedObject(stream, "Rects", rects);
    }

    std::vector<OVFontMapObject> mFontMap;
    std::vector<OVSetMember> mMembers;
    std::vector<std::int32_t> mNumbers;
    std::vector<std::string> mTexts;
    std::vector<OVGenericRect<int>> mRects;
};

// What only the binary streams hold: a memory object, a float and a copied
// block.
class BinaryExtras : public OVStreamObject
{
public:
    void Read(OVIStream& stream) override
    {
        ReadMemObject(stream, mMemory);
        stream.ReadFloat(mNumber);
        // The block is copied into a scratch memory object that is dropped on return. Reading
        // therefore leaves mBlock as it was, and a later Write puts out the old contents, not the
        // block just read.
        OVMemObject copy(0, 256);
        OVOStream writer(copy);
        stream.CopyBlockTo(writer);
    }
    void Write(OVOStream& stream) override
    {
        WriteMemObject(stream, mMemory);
        stream.WriteFloat(mNumber);
        // The length goes ahead of the bytes because CopyBlockTo is passed no size: a block of
        // "abc" is written as the long 3 and then three bytes. The size is narrowed to 32 bits, so
        // the block must stay below 2 GiB.
        stream.WriteLong(static_cast<std::int32_t>(mBlock.size()));
        stream.WriteBytes(mBlock.data(), static_cast<std::int32_t>(mBlock.size()));
    }

    OVMemObject mMemory{0, 256};
    float mNumber = 0;
    std::string mBlock;
};

// The tags under which the seed documents chain these objects.
inline const std::string kHeaderTag = "HEAD";
// Inline, so every source file that includes this header shares one string.
inline const std::string kFontTag = "FONT";
inline const std::string kListsTag = "LIST";

// Not a stream object itself: its Read and Write are called directly on a stream, and only its
// members get keys.
struct StoredObjects
{
    OVSPDocumentHeader mHeader{false};
    OVFontSpec mFont{"Courier Prime", 12, 0, kColorBlack, kColorWhite, 0, 0};
    StoredColor mColor;
    OVParagraphSpec mParagraph;
    OVParagraphDesc mParagraphDesc;
    OVStyleSheetID mStyleSheet;
    OVWindowState mWindow;
    OVSpellCheckDocData mSpelling;
    OVDocumentSecurity mSecurity;
    OVCoreStringEmbeddedRef mEmbedded{"", kCoreStringEmbed};
    OVSetMember mMember;
    StoredValues mValues;
    StoredLists mLists;

    // The keys in document order, with their objects.
    template <class Visit> void ForEach(Visit&& visit)
    {
        // This order is the document's order for both directions, so moving or renaming an entry
        // changes the layout that existing seeds were written in.
        visit("Header", mHeader);
        visit("FontSpec", mFont);
        visit("Color", mColor);
        visit("ParagraphSpec", mParagraph);
        visit("ParagraphDesc", mParagraphDesc);
        visit("StyleSheetID", mStyleSheet);
        visit("WindowState", mWindow);
        visit("SpellCheckData", mSpelling);
        visit("Security", mSecurity);
        visit("Embedded", mEmbedded);
        visit("SetMember", mMember);
        visit("Values", mValues);
        visit("Lists", mLists);
    }

    void Read(OVIStream& stream)
    {
        // Members fill one at a time. If "Values", the twelfth key, throws, the eleven objects
        // before it keep what they read and mLists is untouched.
        ForEach(
            [&](const char* key, OVStreamObject& object) { ReadNamedObject(stream, key, object); });
    }
    void Write(OVOStream& stream)
    {
        ForEach([&](const char* key, OVStreamObject& object) {
            WriteNamedObject(stream, key, object);
        });
    }
};
