#include "OVFileImp.h"

#include "OVFileTypeRegistry.h"

#include <locale>

int OVFileImp::OpenFork(bool /*forWriting*/)
{
    return 1;
}

int OVFileImp::GetFileTypeFromExtension() const
{
    // The extension is taken from the whole path, so a period in a folder
    // name with none in the file name gives an extension that no type has.
    const std::string path = GetPath();
    const std::string::size_type period = path.rfind('.');
    std::string extension = period == std::string::npos ? path : path.substr(period + 1);
    const std::locale locale;
    for (char& c : extension)
        c = std::tolower(c, locale);
    return OVFileTypeRegistry::GetFileType(extension);
}
