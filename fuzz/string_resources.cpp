// The string-resource lists: a resource file of the program's data folder,
// loaded by the manager (through the file stream and the text stream) and
// every text looked up, escapes resolved.

#include "FuzzSupport.h"
#include "OMCBundle.h"
#include "OMFileSystemFactory.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMStreamFactory.h"
#include "OVStringResList.h"
#include "OVStringResourceMgr.h"
#include "QtFuzzSupport.h"

#include <fstream>

namespace {

std::string ResourceFilePath()
{
    return FuzzTemporaryFolder() + "/bundle/Data/Resources/Fuzz.txt";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    std::filesystem::create_directories(FuzzTemporaryFolder() + "/bundle/Data/Resources");
    OMCBundle::SetMainBundlePath(FuzzTemporaryFolder() + "/bundle");
    OVFileSystemFactory::SetInstance(new OMFileSystemFactory);
    OVStreamFactory::SetInstance(new OMStreamFactory);
    OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        std::ofstream file(ResourceFilePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    RunReader([&] {
        const OVStringResourceMgr manager;
        for (int list = 0; list < manager.GetListCount(); ++list) {
            const OVStringResList& entries = manager.GetList(list);
            const auto count = static_cast<int>(entries.GetEntries().size());
            for (int index = -1; index <= count; ++index)
                manager.GetString({entries.GetName(), index});
        }
    });
    return 0;
}
