// The bundle's string tables: a property-list file read as the string manager
// reads each table it loads (OMXMLStringMgr::ReadTable), and every text
// looked up by its key.

#include "FuzzSupport.h"
#include "OMCDictionary.h"
#include "OMStringConversion.h"
#include "OMXMLStringMgr.h"
#include "QtFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RunReader([&] {
        const std::unique_ptr<OMCDictionary> table = OMXMLStringMgr::ReadTable(bytes);
        if (!table)
            return;
        for (const QString& key : table->GetRef()->keys())
            table->GetString(QStringToStdString(key));
    });
    return 0;
}
