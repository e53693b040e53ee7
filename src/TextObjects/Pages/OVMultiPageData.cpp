#include "OVMultiPageData.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVUnitConversions.h"

OVMultiPageData::OVMultiPageData()
    : OVStreamObject(-1), mTopMargin(InchesToPoints(1.0)), mBottomMargin(InchesToPoints(1.0)),
      mHeaderMargin(InchesToPoints(0.5)), mFooterMargin(InchesToPoints(0.5)), mPageView(true)
{}

OVMultiPageData::~OVMultiPageData() = default;

void OVMultiPageData::Read(OVIStream& stream)
{
    stream.ReadBool(mPageView);
    stream.ReadObject(mHeaderMgr);
    stream.ReadLong(mTopMargin);
    stream.ReadLong(mBottomMargin);
    stream.ReadLong(mHeaderMargin);
    stream.ReadLong(mFooterMargin);
}

void OVMultiPageData::Write(OVOStream& stream)
{
    stream.WriteBool(mPageView);
    stream.WriteObject(mHeaderMgr);
    stream.WriteLong(mTopMargin);
    stream.WriteLong(mBottomMargin);
    stream.WriteLong(mHeaderMargin);
    stream.WriteLong(mFooterMargin);
}
