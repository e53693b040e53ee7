#include "OVMultiPageData.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVUnitConversions.h"
#include "QuireGeometry.h"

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
    // The margins become the page areas' insets: kept within the engine's
    // range of coordinates, as the engine keeps what it reads itself.
    for (std::int32_t* margin : {&mTopMargin, &mBottomMargin, &mHeaderMargin, &mFooterMargin})
        *margin = quire_clamp_stored_coordinate(*margin);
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
