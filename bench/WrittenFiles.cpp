// Writes every file the writer's main road makes, for comparing two builds
// byte for byte: a new script and the benchmark scripts of 50, 120 and 200
// pages as XML files, binary files, Save As versions 5 to 7 and PDF files,
// each of the long scripts' XML files opened and written again the same
// ways, and so each script file given on the command line. Plain-text
// screenplays of 50, 120 and 200 pages are imported as scripts and written the same ways; a foreign
// file on the command line (".txt" or ".rtf", or in a folder named "text_import", "rtf_import" or
// "converter_import") is imported as the document factory imports it: as a script, written every
// way, and, text and RTF, as a text document, written as its XML and binary files.
//
//   orvane_bench_written_files <output folder> [script file ...]
//
// Each output file is named after its source and road; a file that does not
// open gets a ".refused" file holding the reason instead.

#include "BenchScriptElements.h"
#include "LPrintSpec.h"
#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OMPDFFactory.h"
#include "OMPrintFactory.h"
#include "OMPrintSpec.h"
#include "OMPrinterSession.h"
#include "OMProgressDialog.h"
#include "OMQuireEnginePlatform.h"
#include "OMQuirePrinterFactory.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVOVRFormat.h"
#include "OVOrvaneApp.h"
#include "OVPDFFactory.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintFactory.h"
#include "OVPrintSpec.h"
#include "OVQuirePrinterFactory.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPToPDFExportObject.h"
#include "OVScribefillMgr.h"
#include "PlainTextImport.h"
#include "QuireEngine.h"
#include "RTFAndConverterImport.h"
#include "ScriptPageBreakHooks.h"
#include "TypewriterScreenplay.h"

#include <QApplication>
#include <QPrinterInfo>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

OVFile FreshFileAt(const fs::path& path)
{
    // The file streams open only files that exist.
    std::ofstream(path, std::ios::binary | std::ios::trunc);
    return OVFile(OVFileSpec(path.string()));
}

void WriteEveryRoad(OVSPDocument& document, const fs::path& out, const std::string& name)
{
    document.SaveToFile(FreshFileAt(out / (name + ".ovx")), OVQuireDocument::SaveTarget::kCopy);
    document.WriteToFile(FreshFileAt(out / (name + ".ovr")));
    OVOVRFormat().Save(&document, OVFileSpec((out / (name + ".v5.ovr")).string()), false);
    LPrintSpec printInfo;
    OVPrintSpec spec(new OMPrintSpec(&printInfo));
    spec.SetPaperSize(8.5, 11);
    document.GetSPText()->GetPageCount(true);
    OVPrintContext context(OVPDFFactory::Instance()->NewPDFContext(
        spec, OVFileSpec((out / (name + ".pdf")).string())));
    OVSPToPDFExportObject(true).ExportPDF(&document, context);
}

void Refuse(const fs::path& out, const std::string& name, const std::string& why)
{
    std::ofstream(out / (name + ".refused")) << why << '\n';
}

void WriteFromSource(const fs::path& source, const fs::path& out, const std::string& name)
{
    try {
        OVSPDocument document(nullptr);
        const OVFile file(OVFileSpec(source.string()));
        // An XML file starts with its declaration; anything else is tried
        // as the binary file.
        std::ifstream in(source, std::ios::binary);
        char first = 0;
        in.get(first);
        if (first == '<') {
            if (!document.OpenXMLFile(file))
                return Refuse(out, name, "not opened");
        } else {
            document.ReadFromFile(file);
        }
        WriteEveryRoad(document, out, name);
    } catch (const std::exception& failure) {
        Refuse(out, name, failure.what());
    } catch (...) {
        Refuse(out, name, "failed");
    }
}

enum class ImportKind
{
    kNone,
    kPlainText,
    kRTF,
    kConverter
};

ImportKind ImportKindOf(const fs::path& source)
{
    const std::string folder = source.parent_path().filename().string();
    const std::string extension = source.extension().string();
    if (extension == ".txt" || folder == "text_import")
        return ImportKind::kPlainText;
    if (extension == ".rtf" || folder == "rtf_import")
        return ImportKind::kRTF;
    if (folder == "converter_import")
        return ImportKind::kConverter;
    return ImportKind::kNone;
}

void ImportScript(const std::string& bytes, ImportKind kind, const fs::path& out,
                  const std::string& name)
{
    try {
        OVSPDocument document(nullptr);
        // In page view, as the new script's window shows it while it imports.
        document.GetSPText()->SetPageView();
        const bool kept =
            kind == ImportKind::kPlainText ? ImportPlainTextIntoScript(document, bytes, name)
            : kind == ImportKind::kRTF     ? ImportRTFIntoScript(document, bytes, name)
                                           : ImportConverterIntoScript(document, bytes, name);
        if (!kept)
            return Refuse(out, name, "not imported");
        WriteEveryRoad(document, out, name);
    } catch (const std::exception& failure) {
        Refuse(out, name, failure.what());
    } catch (...) {
        Refuse(out, name, "failed");
    }
}

void ImportText(const std::string& bytes, ImportKind kind, const fs::path& out,
                const std::string& name)
{
    try {
        OVRTDocument document(nullptr);
        const bool kept = kind == ImportKind::kPlainText
                              ? ImportPlainTextIntoText(document, bytes, name)
                              : ImportRTFIntoText(document, bytes, name);
        if (!kept)
            return Refuse(out, name, "not imported");
        document.SaveToFile(FreshFileAt(out / (name + ".ovx")), OVQuireDocument::SaveTarget::kCopy);
        document.WriteToFile(FreshFileAt(out / (name + ".ovr")));
    } catch (const std::exception& failure) {
        Refuse(out, name, failure.what());
    } catch (...) {
        Refuse(out, name, "failed");
    }
}

void ImportFromSource(const fs::path& source, ImportKind kind, const fs::path& out,
                      const std::string& name)
{
    std::ifstream in(source, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ImportScript(bytes, kind, out, name + ".script");
    if (kind != ImportKind::kConverter)
        ImportText(bytes, kind, out, name + ".text");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: orvane_bench_written_files <output folder> [script file ...]\n";
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 0);
    QApplication qtApp(argc, argv);
    OVOrvaneApp app;
    OVApp::SetApp(&app);
    OMCorePlatform::Install();
    OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
    OMPrinterSession::SetPrinterSource([] { return QPrinterInfo(); });
    OVPrintFactory::SetInstance(new OMPrintFactory);
    OVPDFFactory::SetInstance(new OMPDFFactory);
    OVQuirePrinterFactory::SetInstance(new OMQuirePrinterFactory);
    OMQuireEnginePlatform::Register();
    StartQuireEngine();

    const fs::path out = argv[1];
    fs::create_directories(out);
    {
        // A new script as File > New makes it, untouched.
        OVSPDocument document(nullptr);
        WriteEveryRoad(document, out, "new-script");
    }
    for (const std::int32_t pages : {50, 120, 200}) {
        const std::string name = "bench-" + std::to_string(pages);
        {
            OVSPDocument document(nullptr);
            FillScript(*document.GetScript(), pages);
            WriteEveryRoad(document, out, name);
        }
        // The script as the reader builds it from its own XML file.
        WriteFromSource(out / (name + ".ovx"), out, name + "-reopened");
    }
    // The importer teaches and asks the Scribefill lists and the script's
    // layout keeps the page-break rules, as in the program.
    OVScribefillMgr::Install();
    InstallScriptPageBreakHooks();
    const std::vector<ScreenplayParagraph> listing =
        ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
    for (const int pages : {50, 120, 200})
        ImportScript(TypewriterScreenplay::OfPages(listing, pages).GetText(),
                     ImportKind::kPlainText, out, "import-" + std::to_string(pages));
    for (int i = 2; i < argc; ++i) {
        const fs::path source = argv[i];
        const std::string name =
            source.parent_path().filename().string() + "-" + source.filename().string();
        if (const ImportKind kind = ImportKindOf(source); kind != ImportKind::kNone)
            ImportFromSource(source, kind, out, name);
        else
            WriteFromSource(source, out, name);
    }
    RemoveScriptPageBreakHooks();
    OVScribefillMgr::Remove();

    OMCorePlatform::Remove();
    OVApp::SetApp(nullptr);
    return 0;
}
