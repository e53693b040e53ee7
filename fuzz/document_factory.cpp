// The document factory: a file's bytes and its kind, as the document
// controller hands them over, through the kinds' readers (XML documents and
// templates, the binary script and text images, secure scripts, the
// dictionaries refused, the imports without importers, unknown kinds) into
// script and text documents with their windows on the offscreen platform.
// The first byte picks the kind; the rest is the file. Whatever the bytes,
// the factory answers a document or nothing: no exception leaves it.

#include "DocumentQuarantine.h"
#include "OMCorePlatform.h"
#include "OMDocument.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneDocumentFactory.h"
#include "OVDialogFactory.h"
#include "QtFuzzSupport.h"
#include "XercesLargeBlocks.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kFactoryKinds[] = {"ovx",   "ovxt", "ovr", "ovt", "ovs",
                                         "ovict", "ocf",  "rtf", "txt", "doc"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The XML kinds parse every input; the application's start would start
    // the library otherwise.
    StartXercesWithLargeBlocksKept();
    const std::string config = FuzzTemporaryFolder() + "/config";
    const std::string data = FuzzTemporaryFolder() + "/data";
    std::filesystem::create_directories(config);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Windows need the widgets' application; made once and never destroyed.
    static int argc = 1;
    static char name[] = "orvane-fuzz";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    OMCorePlatform::Install();
    // Messages go to standard error instead of waiting for an answer.
    OVDialogFactory::DeleteInstance();
    OMOrvaneDocumentFactory::Install();
    // The application starts the engine and gives the documents their XML
    // format; it lives for the process.
    auto* app = new OMOrvaneApp();
    app->RunStartup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string extension =
        kFactoryKinds[data[0] % (sizeof(kFactoryKinds) / sizeof(kFactoryKinds[0]))];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    {
        OMNSDocument host;
        // Outside RunReader: the factory must refuse bad bytes itself.
        std::unique_ptr<OMDocument> document = OMDocumentFactory::Instance()->CreateDocument(
            host, bytes, extension, "fuzz." + extension);
        document.reset();
    }
    QApplication::processEvents();
    return 0;
}
