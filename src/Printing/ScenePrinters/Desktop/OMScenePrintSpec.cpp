#include "OMScenePrintSpec.h"

#include "LPrintSpec.h"
#include "OMDocumentPaper.h"
#include "OMPrintSpec.h"
#include "OVPrintSpec.h"

#include <memory>

namespace {

// Made before the print record that points at it, gone after it.
struct PrintInfoHolder
{
    std::unique_ptr<LPrintSpec> mOwnedPrintInfo = std::make_unique<LPrintSpec>();
};

class OwnedPrintSpec : private PrintInfoHolder, public OMPrintSpec
{
public:
    OwnedPrintSpec() : OMPrintSpec(mOwnedPrintInfo.get())
    {
        mOwnedPrintInfo->SetPaper(CreateDocumentPaper());
    }
};

} // namespace

OVPrintSpec CreateScenePrintSpec()
{
    return OVPrintSpec(std::make_unique<OwnedPrintSpec>());
}
