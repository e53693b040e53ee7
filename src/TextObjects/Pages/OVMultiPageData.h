#pragma once

#include "OVHeaderMgr.h"
#include "OVStreamObject.h"

#include <cstdint>

// What a paged text keeps of its pages with its extra data: the header and
// footer, the margins in points and whether pages show as framed sheets.
class OVMultiPageData : public OVStreamObject
{
public:
    // Margins of an inch at the top and bottom, headers and footers half an
    // inch from the edge, page view.
    OVMultiPageData();
    ~OVMultiPageData() override;

    OVMultiPageData(const OVMultiPageData&) = delete;
    OVMultiPageData& operator=(const OVMultiPageData&) = delete;

    // The page-view flag first, then the header manager (framed), then the
    // top, bottom, header and footer margins.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVHeaderMgr mHeaderMgr;
    std::int32_t mTopMargin;
    std::int32_t mBottomMargin;
    // From the top of the page to the header.
    std::int32_t mHeaderMargin;
    // From the bottom of the page to the footer.
    std::int32_t mFooterMargin;
    bool mPageView;
};
