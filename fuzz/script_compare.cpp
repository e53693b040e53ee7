// Script Compare's reading of the chosen file: the bytes after the first
// are written to a file named ".ovr" (first byte even) or ".ovx" (odd) and
// opened the way the command opens it, by kind, header and document type.
// A script that results is compared with a small fixed script, and the
// result is written as an XML script and parsed again.

#include "AppSupport.h"
#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OMFileSystemFactory.h"
#include "OMStreamFactory.h"
#include "OVCompareDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVFileSystemFactory.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScriptCompareController.h"
#include "OVStreamFactory.h"
#include "OVXMLDocumentRoad.h"
#include "TextPlatformSupport.h"
#include "XercesLargeBlocks.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

// The command's reading without its panel.
class ScriptCompareReader : public OVScriptCompareController
{
public:
    ScriptCompareReader() : OVScriptCompareController(nullptr) {}

protected:
    void Run() override {}
};

const std::filesystem::path& ScriptCompareFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvane-fuzz-compare-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void RemoveScriptCompareFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScriptCompareFolder(), ignored);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // An ".ovx" file is parsed, and every result is written and parsed again.
    StartXercesWithLargeBlocksKept();
    StartApplicationAndTexts();
    // The chosen file is a real file, read as the program reads it.
    if (!OVFileSystemFactory::Instance())
        OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    if (!OVStreamFactory::Instance())
        OVStreamFactory::SetInstance(new OMStreamFactory);
    ScriptCompareFolder();
    std::atexit(RemoveScriptCompareFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::filesystem::path path =
        ScriptCompareFolder() / ((data[0] & 1) ? "chosen.ovx" : "chosen.ovr");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    ScriptCompareReader reader;
    OVFile file{OVFileSpec(path.string())};
    // Whatever the bytes, opening answers a script or nothing: no exception
    // may pass.
    const std::unique_ptr<OVSPDocument> chosen(reader.OpenScript(file));
    if (!chosen)
        return 0;
    RunReader([&] {
        OVSPDocument front(nullptr);
        front.GetSPText()->ReplaceText("INT. HALL - DAY\rRain on the glass.", OVRangeSpec(0, 0),
                                       false, false);
        OVSPDocument result(nullptr);
        {
            OVCompareDocument engine(front.GetScript(), chosen->GetScript(), result.GetSPText());
            if (!engine.Compare())
                return;
        }
        OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
        if (!road)
            return;
        const std::string written = road->WriteToString(result);
        if (!road->OpenString(written))
            std::abort();
    });
    return 0;
}
