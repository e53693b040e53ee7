// The paged text's readers: its page data (the view flag, the header and
// footer manager with its two texts, the margins) and the header manager
// alone, then the measuring of the headers read, as drawing a page does
// right after reading.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OVHeaderMgr.h"
#include "OVIDataStream.h"
#include "OVMultiPageData.h"
#include "TextPlatformSupport.h"

namespace {

const OVGenericRect<int> kPaper(0, 0, 612, 792);

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartApplicationAndTexts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto memory = MemoryWith(data, size);
    RunReader([&] {
        OVIDataStream stream(*memory);
        OVMultiPageData pages;
        stream.ReadObject(pages);
        pages.mHeaderMgr.GetHeaderHeight(kPaper);
        pages.mHeaderMgr.GetFooterHeight(kPaper);
    });
    memory->SetPosition(0);
    RunReader([&] {
        OVIDataStream stream(*memory);
        OVHeaderMgr headers;
        stream.ReadObject(headers);
        headers.GetHeaderHeight(kPaper);
    });
    return 0;
}
