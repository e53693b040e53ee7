#include "OVQuireData.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVQuireData::OVQuireData()
    : mTextColor(kColorBlack), mInvisiblesColor(0x8888, 0x8888, 0x8888), mWrapTextInVisRect(false),
      mCenterWrapInVisRect(false), mDocumentLeading(1), mScaleToFit(false)
{}

OVQuireData::~OVQuireData() = default;

void OVQuireData::Read(OVIStream& stream)
{
    ReadColor(stream, mTextColor);
    ReadColor(stream, mInvisiblesColor);
    stream.ReadBool(mWrapTextInVisRect);
    stream.ReadBool(mCenterWrapInVisRect);
    stream.ReadLong(mDocumentLeading);
    // The spelling data adds the words it reads to those it holds: read into
    // a fresh one so that the stored words replace the old.
    if (stream.IsGood()) {
        OVSpellCheckDocData spelling;
        stream.ReadObject(spelling);
        mSpellCheckData = spelling;
    }
    stream.ReadBool(mScaleToFit);
}

void OVQuireData::Write(OVOStream& stream)
{
    WriteColor(stream, mTextColor);
    WriteColor(stream, mInvisiblesColor);
    stream.WriteBool(mWrapTextInVisRect);
    stream.WriteBool(mCenterWrapInVisRect);
    stream.WriteLong(mDocumentLeading);
    stream.WriteObject(mSpellCheckData);
    stream.WriteBool(mScaleToFit);
}
