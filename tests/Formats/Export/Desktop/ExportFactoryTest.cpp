/*
 * Checks the way from a type identifier to exported bytes: which exporter the installed factory
 * makes, what the format objects answer, and what ends up in memory or in a saved file. Most tests
 * build a small script, get an exporter over an OVMemObject from the factory and compare the
 * result byte for byte. The save test goes through a format object to a real file and makes the
 * save fail in several ways. The dialog factory and the export factory are shared instances, so
 * code that swaps one must put things right again on the normal and on the throwing way out.
 */
#include "ExportTestSupport.h"
#include "OVException.h"
#include "OVExportObjectFactory.h"
#include "OVExportSaveAsFormat.h"
#include "OVFileConverterExportObject.h"
#include "OVFileConverterFormat.h"
#include "OVFileSpec.h"
#include "OVHTMLDocumentFormat.h"
#include "OVHTMLTextExportObject.h"
#include "OVLayoutTextExportObject.h"
#include "OVOTextStream.h"
#include "OVOVRExportObject.h"
#include "OVOrvane5_7TemplateExportObject.h"
#include "OVRTFExportObject.h"
#include "OVRichTextFormat.h"
#include "OVScriptBasedEditingFormat.h"
#include "OVTabDelimitBasedEditingFormat.h"
#include "OVTabDelimitedExportObject.h"
#include "OVTextExportObject.h"
#include "OVTextOnlyFormat.h"
#include "OVTextOnlyWithLayoutFormat.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <typeinfo>

namespace {

// Binary mode keeps carriage returns as they are on disk. A file that cannot be opened reads as an
// empty string, so a missing file and an empty one look alike here.
std::string ExportReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ExportWriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // Opening truncates the old contents, and the temporary stream closes at the end of the
    // statement, so the bytes can be read back on the next line.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists every entry of the folder, hidden ones included, so a stray working file shows up.
// Directory order is unspecified, hence the sort before names are compared.
std::vector<std::string> ExportFolderListing(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A dialog factory whose progress windows are cancelled from the start.
class CancellingDialogFactory : public OVFakeDialogFactory
{
public:
    using OVFakeDialogFactory::OVFakeDialogFactory;
    std::unique_ptr<OVProgressDialog> CreateProgressDialog(const std::string& title, bool a,
                                                           bool b) override
    {
        // The base class still makes the dialog; the flag is set before the caller receives it, so
        // the export finds itself cancelled at its first look.
        auto dialog = OVFakeDialogFactory::CreateProgressDialog(title, a, b);
        if (auto* fake = dynamic_cast<OVFakeProgressDialog*>(dialog.get()))
            fake->mCancelled = true;
        return dialog;
    }
};

// The installed factory's exporters, with a stream whose writes throw.
class ThrowingStreamFactory : public OVCoreExportObjectFactory
{
public:
    class ThrowingStream : public OVOTextStream
    {
    public:
        using OVOTextStream::OVOTextStream;
        // Ignores the bytes and their count: the first call fails and nothing reaches the memory.
        void WriteBytes(const void*, std::int32_t) override { throw OVException("disk gone", 5); }
    };
    // The file overload makes nothing; the throwing stream is handed out by the memory overload
    // below.
    std::unique_ptr<OVCoreExportObject>
    CreateExportObject(const std::string&, OVDocument*, const std::string&, OVFileStream&) override
    {
        return nullptr;
    }
    // The type is ignored, so any identifier gets a plain text exporter over the throwing stream.
    std::unique_ptr<OVCoreExportObject> CreateExportObject(const std::string&, OVDocument* document,
                                                           const std::string& name,
                                                           OVMemObject& memory) override
    {
        return std::make_unique<OVTextExportObject>(document->GetTextInterface(),
                                                    new ThrowingStream(memory), name);
    }
};

} // namespace

// The type identifiers, matched exactly: the six of the layout, HTML,
// converter, RTF and tab-delimited exporters, the two of the versions 5 to 7
// document and template, plain text for the rest, nothing for the types
// whose exporters do not exist yet.
TEST_F(ExportTest, FactoryMakesTheExporterOfEachType)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({{OVElement::kActionType, "Hi."}});
    // The near misses prove the exact match: "COM.ORVANE.OCF" and "com.orvane.ocf " with its
    // trailing blank both fall through to plain text instead of the converter. A null type means
    // that the factory must answer no exporter.
    const std::vector<std::pair<std::string, const std::type_info*>> rows = {
        {"com.orvane.layout.text", &typeid(OVLayoutTextExportObject)},
        {"com.orvane.sbe.txt", &typeid(OVLayoutTextExportObject)},
        {"public.html", &typeid(OVHTMLTextExportObject)},
        {"com.orvane.ocf", &typeid(OVFileConverterExportObject)},
        {"public.plain-text", &typeid(OVTextExportObject)},
        {"", &typeid(OVTextExportObject)},
        {"x", &typeid(OVTextExportObject)},
        {"COM.ORVANE.OCF", &typeid(OVTextExportObject)},
        {"com.orvane.ocf ", &typeid(OVTextExportObject)},
        {"com.orvane.ovr", &typeid(OVOVRExportObject)},
        {"com.orvane.ovt", &typeid(OVOrvane5_7TemplateExportObject)},
        {"public.rtf", &typeid(OVRTFExportObject)},
        {"com.orvane.tabdelimited.txt", &typeid(OVTabDelimitedExportObject)},
        {"PUBLIC.RTF", &typeid(OVTextExportObject)},
        {"com.orvane.scriptnote.xml", nullptr},
    };
    for (const auto& [type, expected] : rows) {
        SCOPED_TRACE(type);
        // Declared before the exporter, so it is destroyed after it; the exporter is given this
        // memory by reference.
        OVMemObject memory(16, 16);
        const std::unique_ptr<OVCoreExportObject> exporter =
            OVCoreExportObjectFactory::Instance()->CreateExportObject(type, script.get(), "S",
                                                                      memory);
        // Handled before the typeid below, which would throw std::bad_typeid on a null exporter.
        if (!expected) {
            EXPECT_EQ(exporter, nullptr);
            continue;
        }
        ASSERT_NE(exporter, nullptr);
        // typeid compares the exact dynamic type; a dynamic_cast would also accept a class derived
        // from the expected one.
        EXPECT_EQ(typeid(*exporter), *expected);
    }
    // Paged or not tells the two layout types apart: only the paged one
    // writes the first page's header when the header shows on it.
    script->GetSPText()->GetHeaderMgr().SetDrawHeaderOnFirstPage(true);
    // The script's own text is just "Hi.", so a "1." in the output can come only from the page
    // header.
    EXPECT_EQ(Exported(*script, "com.orvane.layout.text").find("1."), std::string::npos);
    EXPECT_NE(Exported(*script, "com.orvane.sbe.txt").find("1."), std::string::npos);
}

// The memory is emptied first: a short export over long old bytes answers
// exactly what it wrote.
TEST_F(ExportTest, ExportToBufferAnswersExactlyTheBytesWritten)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({{OVElement::kActionType, "He waits."}});
    OVMemObject memory(16, 16);
    // Longer than the export on purpose: if the old bytes stayed, the answer would hold some of
    // the z's and the length would not be 9.
    const std::string old(300, 'z');
    memory.Write(old.data(), 300);
    const std::unique_ptr<OVCoreExportObject> exporter =
        OVCoreExportObjectFactory::Instance()->CreateExportObject("public.plain-text", script.get(),
                                                                  "S", memory);
    const char* data = nullptr;
    const int length = exporter->ExportToBuffer(data);
    EXPECT_EQ(std::string(data, static_cast<std::size_t>(length)), "He waits.");
    EXPECT_EQ(memory.GetLength(), 9);
}

TEST_F(ExportTest, FormatsTable)
{
    struct Row
    {
        // Shared rather than unique, because the vector copies its rows out of the initializer
        // list.
        std::shared_ptr<OVExportSaveAsFormat> mFormat;
        std::string mExtension;
        std::string mDescription;
        int mFileType;
        std::string mType;
    };
    // Four formats share the extension "txt" and five the file type 21, so neither tells the
    // formats apart. The type identifier does, which is why it labels the failures below.
    const std::vector<Row> rows = {
        {std::make_shared<OVTextOnlyFormat>(), "txt", "Plain Text", 21, "public.plain-text"},
        {std::make_shared<OVTextOnlyWithLayoutFormat>(), "txt", "Layout Text", 21,
         "com.orvane.layout.text"},
        {std::make_shared<OVHTMLDocumentFormat>(), "html", "HTML", 21, "public.html"},
        {std::make_shared<OVScriptBasedEditingFormat>(), "txt", "Script-Based Editing Text", 21,
         "com.orvane.sbe.txt"},
        {std::make_shared<OVFileConverterFormat>(), "ocf", "Converter Format", 19,
         "com.orvane.ocf"},
        {std::make_shared<OVRichTextFormat>(), "rtf", "Rich Text Format (RTF)", 20, "public.rtf"},
        {std::make_shared<OVTabDelimitBasedEditingFormat>(), "txt", "Tab-Delimited Text", 21,
         "com.orvane.tabdelimited.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mType);
        EXPECT_EQ(row.mFormat->GetExtension(), row.mExtension);
        EXPECT_EQ(row.mFormat->GetDescription(), row.mDescription);
        EXPECT_EQ(row.mFormat->GetFileType(), row.mFileType);
        EXPECT_EQ(row.mFormat->GetType(), row.mType);
    }
}

// Export runs under one progress window: "Exporting " and the name, the
// range of the work count, one increment a step.
TEST_F(ExportTest, ExportRunsUnderProgress)
{
    // Must be in place before Export runs, since the progress calls are read from its log
    // afterwards.
    StFakeDialogFactory dialogs;
    const std::unique_ptr<OVSPDocument> script =
        ScriptOf({{OVElement::kActionType, std::string(2500, 'a')}});
    OVMemObject memory(16, 16);
    const std::unique_ptr<OVCoreExportObject> exporter =
        OVCoreExportObjectFactory::Instance()->CreateExportObject("public.plain-text", script.get(),
                                                                  "Pilot.txt", memory);
    // The reference cast throws if the factory made another exporter, which fails the test.
    auto& taker = dynamic_cast<OVTextExportObject&>(*exporter);
    EXPECT_EQ(taker.GetWorkCount(), 2500);
    exporter->Export();
    std::vector<std::string> messages;
    // rfind with position 0 tests for a prefix. Other logged calls are dropped, so they cannot
    // disturb the checks.
    for (const std::string& call : dialogs.mLog.mCalls)
        if (call.rfind("SetMessage", 0) == 0 || call.rfind("SetRange", 0) == 0 ||
            call.rfind("Increment", 0) == 0)
            messages.push_back(call);
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "SetMessage Exporting Pilot.txt"),
              messages.end());
    EXPECT_NE(std::find(messages.begin(), messages.end(), "SetRange 0..2500"), messages.end());
    // Steps of 1024, 1024 and 452 characters: three increments.
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const std::string& call) { return call.rfind("Increment", 0) == 0; }),
        3);
}

// A script's dual dialogue goes out as its paragraphs, and the script holds
// its block again once the exporter is gone.
TEST_F(ExportTest, DualDialogueExportsAsParagraphsAndComesBack)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({{OVElement::kCharacterType, "ANN"},
                                                           {OVElement::kDialogueType, "Left."},
                                                           {OVElement::kCharacterType, "BOB"},
                                                           {OVElement::kDialogueType, "Right."}});
    OVSPText& text = *script->GetSPText();
    ASSERT_GE(text.InsertDualDialogue(OVTextPosition(0)), 0);
    const std::string before = Text(text);
    // Shows that the dialogue has really left the plain text for the block; otherwise the export
    // below would pass on a script that was never changed.
    ASSERT_EQ(before.find("Left."), std::string::npos);
    // The left side comes before the right, with CR LF between paragraphs and none after the last.
    EXPECT_EQ(Exported(*script, "public.plain-text"), "ANN\r\nLeft.\r\nBOB\r\nRight.");
    EXPECT_EQ(Text(text), before);
}

// The save procedure writes the file whole or not at all.
TEST_F(ExportTest, SaveReplacesTheFileOnlyWhenTheExportEnds)
{
    const std::unique_ptr<OVSPDocument> script = ScriptOf({{OVElement::kActionType, "Short."}});
    // A folder of its own, so the listing at the end shows the target and anything a failed save
    // left beside it.
    const std::filesystem::path folder = std::filesystem::path(mFolder.GetPath()) / "out";
    std::filesystem::create_directory(folder);
    const std::filesystem::path target = folder / "Pilot.txt";
    OVTextOnlyFormat format;

    // A short export over a long file leaves only its bytes.
    ExportWriteFile(target, std::string(5000, 'x'));
    format.Save(script.get(), OVFileSpec(target.string()), false);
    EXPECT_EQ(ExportReadFile(target), "Short.");

    // Each case undoes its own setup before the exception goes on, because the loop swallows it
    // and runs the next case. The lambdas capture by reference and run while the test's locals are
    // still alive.
    std::vector<std::pair<std::string, std::function<void()>>> failures = {
        {"cancelled",
         [&] {
             // Outlives the factory that refers to it: DeleteInstance is called on both ways out
             // before the log goes.
             OVFakeProgressLog log;
             OVDialogFactory::SetInstance(new CancellingDialogFactory(log));
             try {
                 format.Save(script.get(), OVFileSpec(target.string()), false);
             } catch (...) {
                 OVDialogFactory::DeleteInstance();
                 throw;
             }
             OVDialogFactory::DeleteInstance();
         }},
        {"throwing stream",
         [&] {
             OVCoreExportObjectFactory::SetInstance(new ThrowingStreamFactory);
             try {
                 format.Save(script.get(), OVFileSpec(target.string()), false);
             } catch (...) {
                 // Called on both ways out, so the factory with the throwing streams does not stay
                 // installed for later cases and tests.
                 InstallExportFormats();
                 throw;
             }
             InstallExportFormats();
         }},
        {"type without exporter",
         [&] {
             // Calls the shared save step directly with a type for which the factory answers null;
             // the save must throw instead of leaving an empty file.
             OVExportSaveAsFormat::SaveThroughExport("com.orvane.scriptnote.xml", script.get(),
                                                     OVFileSpec(target.string()));
         }},
    };
    // The superuser writes into any folder.
    if (::geteuid() != 0)
        failures.emplace_back("read-only folder", [&] {
            ::chmod(folder.c_str(), 0555);
            try {
                // The folder's mode forbids new entries but not writing into the existing target.
                // The expected throw therefore means that the save needs to make another file in
                // the folder and does not overwrite the target in place.
                format.Save(script.get(), OVFileSpec(target.string()), false);
            } catch (...) {
                ::chmod(folder.c_str(), 0755);
                throw;
            }
            ::chmod(folder.c_str(), 0755);
        });
    for (const auto& [name, save] : failures) {
        SCOPED_TRACE(name);
        // Written afresh each round, so no case depends on what the one before left.
        ExportWriteFile(target, "Earlier file.");
        // Cancelling has to arrive as an exception too, although Export itself can simply return
        // when cancelled, as the RTF cancel test shows.
        EXPECT_THROW(save(), std::exception);
        EXPECT_EQ(ExportReadFile(target), "Earlier file.");
        // Fails on a leftover working file as well as on a missing target.
        EXPECT_EQ(ExportFolderListing(folder), std::vector<std::string>{"Pilot.txt"});
    }
}
