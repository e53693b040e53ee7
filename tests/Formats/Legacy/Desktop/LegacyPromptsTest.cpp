#include "LegacyFormatsTestSupport.h"

#include "ImportFormatPrompt.h"
#include "OMSaveAsDialog.h"
#include "OMSavePanel.h"
#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVDocumentImportHandoffs.h"
#include "OVExportObjectFactory.h"
#include "OVExportPromptPreference.h"
#include "OVImportOvrFormatPrompt.h"
#include "OVMemObject.h"
#include "OVOVRFormat.h"
#include "OVSaveAsFormat.h"
#include "SaveAsFormatLists.h"

#include <QFileDialog>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

const std::string kOVRDocument = "Orvane 5-7 Document";
const QString kSavePromptText = QStringLiteral(
    "Orvane 5-7 documents can be opened by versions 5 to 7, but they do not keep everything "
    "this version stores: the colour, name, dates and kind of each script note; the watermark; "
    "the character navigator's columns and sort; the cast list's order; a revision set's "
    "full-revision setting and the page-colour display; the order of each scene's cast.");
const QString kDoNotShowAgain = QStringLiteral("Do not show this message again");

// The older formats are written by File > Export..., each under its own name.
QString OpenPromptText(const QString& name, const QString& extension = QStringLiteral("ovr"),
                       const QString& format = QStringLiteral("Orvane 5-7 Document"))
{
    return QStringLiteral("The document \"") + name +
           QStringLiteral("\" is in an older file format (.") + extension +
           QStringLiteral("). Saving will create a file in the new format (.ovx). The original "
                          "file will not be deleted.\n\nTo be compatible with versions 5-7, "
                          "choose \"File > Export...\" and select \"") +
           format + QStringLiteral("\".");
}

} // namespace

class LegacyPromptsTest : public LegacyFormatsTest
{
protected:
    ~LegacyPromptsTest() override { OMSavePanel::SetRunnerForTests({}); }

    // The save-as run of the script's export list, the format of the
    // description chosen in its panel and the path typed.
    bool RunSaveAs(OVSPDocument& script, const std::string& description, const std::string& path)
    {
        const std::vector<OVSaveAsFormat> formats = GetScriptExportFormats(script);
        std::vector<std::string> descriptions;
        std::vector<std::string> extensions;
        for (const OVSaveAsFormat& format : formats) {
            descriptions.push_back(format.GetDescription());
            extensions.push_back(format.GetExtension());
        }
        OMSavePanel::SetRunnerForTests([description, path](QFileDialog& panel) {
            for (const QString& filter : panel.nameFilters())
                if (filter.startsWith(QString::fromStdString(description) + QStringLiteral(" (")))
                    panel.selectNameFilter(filter);
            panel.setOption(QFileDialog::DontConfirmOverwrite);
            panel.selectFile(QString::fromStdString(path));
            static_cast<QDialog&>(panel).accept();
            return panel.result() == QDialog::Accepted;
        });
        OMSaveAsDialog dialog(&script, descriptions, extensions, "Export", "Pilot");
        return dialog.DoModal(true);
    }
};

// Every road that writes a versions 5 to 7 document shows the window while
// its key is absent or true: again while the box is left off, never again
// once it was ticked.
TEST_F(LegacyPromptsTest, EveryVersion5To7SaveShowsThePromptUntilItsBoxIsTicked)
{
    const std::unique_ptr<OVSPDocument> script = RichScript();
    const std::vector<std::pair<const char*, std::function<void(int)>>> roads = {
        {"the format",
         [&](int save) {
             OVSaveAsFormat(new OVOVRFormat)
                 .Save(script.get(), OVFileSpec(PathOf("F" + std::to_string(save) + ".ovr")),
                       false);
         }},
        {"the export list",
         [&](int save) {
             FindScriptExportFormat(*script, kOVRDocument)
                 .Save(script.get(), OVFileSpec(PathOf("L" + std::to_string(save) + ".ovr")), true);
         }},
        {"the memory road",
         [&](int /*save*/) {
             OVMemObject memory(64, 64);
             std::unique_ptr<OVCoreExportObject> exporter =
                 OVCoreExportObjectFactory::Instance()->CreateExportObject(
                     OVExportObjectFactory::kLegacyDocumentType, script.get(), "Pilot.ovr", memory);
             ASSERT_NE(exporter, nullptr);
             const char* data = nullptr;
             EXPECT_GT(exporter->ExportToBuffer(data), 0);
         }},
    };
    const std::string key = GetExportPromptPrefKey(kOVRDocument);
    EXPECT_EQ(key, "Show Export To Orvane 5-7 Document");
    for (const auto& [road, save] : roads) {
        SCOPED_TRACE(road);
        OVPreference().RemoveKey(key);
        mPrompts.clear();
        mTickBox = false;
        save(1);
        save(2);
        ASSERT_EQ(mPrompts.size(), 2u);
        EXPECT_EQ(StoredBool(key), std::optional<bool>(true));
        mTickBox = true;
        save(3);
        EXPECT_EQ(StoredBool(key), std::optional<bool>(false));
        save(4);
        ASSERT_EQ(mPrompts.size(), 3u);
        for (const PromptSeen& seen : mPrompts) {
            EXPECT_EQ(seen.mName, "OVRSavePrompt");
            EXPECT_EQ(seen.mText, kSavePromptText);
            EXPECT_EQ(seen.mBoxText, kDoNotShowAgain);
            EXPECT_FALSE(seen.mBoxWasOn);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(PathOf("F4.ovr")));
    EXPECT_TRUE(std::filesystem::exists(PathOf("L4.ovr")));
}

// Through the save-as run every other format gets the plain prompt: no
// window, and its key stored false at the first save.
TEST_F(LegacyPromptsTest, TheSaveAsRunShowsNoWindowForTheOtherFormats)
{
    const std::unique_ptr<OVSPDocument> script = RichScript();
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Orvane 5-7 Template", "Pilot.ovt"},
        {"Orvane Template", "Pilot.ovxt"},
        {"Plain Text", "Pilot.txt"},
    };
    for (const auto& [description, name] : rows) {
        SCOPED_TRACE(description);
        const std::string key = GetExportPromptPrefKey(description);
        ASSERT_EQ(StoredBool(key), std::nullopt);
        EXPECT_TRUE(RunSaveAs(*script, description, PathOf(name)));
        EXPECT_TRUE(mPrompts.empty());
        EXPECT_EQ(StoredBool(key), std::optional<bool>(false));
        EXPECT_FALSE(ReadWholeFile(PathOf(name)).empty());
    }
    EXPECT_EQ(StoredBool(GetExportPromptPrefKey(kOVRDocument)), std::nullopt);
}

// One save through the save-as run asks once, though the versions 5 to 7
// exporter asks for itself on the other roads; with the box left off the
// next save asks once again.
TEST_F(LegacyPromptsTest, OneSaveThroughTheSaveAsRunAsksOnce)
{
    const std::unique_ptr<OVSPDocument> script = RichScript();
    EXPECT_TRUE(RunSaveAs(*script, kOVRDocument, PathOf("Pilot.ovr")));
    ASSERT_EQ(mPrompts.size(), 1u);
    EXPECT_EQ(mPrompts.front().mTitle, QStringLiteral("Orvane"));
    EXPECT_FALSE(ReadWholeFile(PathOf("Pilot.ovr")).empty());
    EXPECT_TRUE(RunSaveAs(*script, kOVRDocument, PathOf("Pilot.ovr")));
    EXPECT_EQ(mPrompts.size(), 2u);
    EXPECT_EQ(StoredBool(GetExportPromptPrefKey(kOVRDocument)), std::optional<bool>(true));
    // The run's mark ends with its save: the format's own road asks again.
    OVSaveAsFormat(new OVOVRFormat).Save(script.get(), OVFileSpec(PathOf("Again.ovr")), false);
    EXPECT_EQ(mPrompts.size(), 3u);
}

// The prompt before a versions 5 to 7 document opens names the document by
// its file name up to the last dot, or the whole name without one.
TEST_F(LegacyPromptsTest, TheOpenPromptNamesTheDocument)
{
    const std::vector<std::pair<std::string, QString>> rows = {
        {"Pilot.ovr", QStringLiteral("Pilot")},
        {"Draft.2.ovr", QStringLiteral("Draft.2")},
        {"Pilot", QStringLiteral("Pilot")},
    };
    for (const auto& [file, name] : rows) {
        SCOPED_TRACE(file);
        mPrompts.clear();
        // The hand-off the document factory runs before it reads the file.
        OVDocumentImportHandoffs::ShowLegacyPrompt(file);
        ASSERT_EQ(mPrompts.size(), 1u);
        EXPECT_EQ(mPrompts.front().mName, "OVRImportPrompt");
        EXPECT_EQ(mPrompts.front().mTitle, QStringLiteral("Orvane"));
        EXPECT_EQ(mPrompts.front().mText, OpenPromptText(name));
        EXPECT_EQ(mPrompts.front().mBoxText, kDoNotShowAgain);
    }
    // The message itself parts its paragraphs with two carriage returns.
    OVImportOvrFormatPrompt prompt;
    prompt.SetDocumentName("Pilot");
    EXPECT_EQ(QString::fromStdString(prompt.GetMessage()),
              OpenPromptText(QStringLiteral("Pilot"))
                  .replace(QStringLiteral("\n"), QStringLiteral("\r")));
}

// The notice names the older file's own format, and the command that
// writes it: Save As offers none of the older formats, Export does.
class WindowTellsTruthLegacyNoticeTest : public LegacyPromptsTest
{
};

TEST_F(WindowTellsTruthLegacyNoticeTest, TheOpenNoticeNamesTheFilesFormatAndTheExportThatWritesIt)
{
    struct Row
    {
        std::string mFile;
        QString mExtension;
        QString mFormat;
    };
    const std::vector<Row> rows = {
        {"Pilot.ovr", QStringLiteral("ovr"), QStringLiteral("Orvane 5-7 Document")},
        {"Pilot.ovt", QStringLiteral("ovt"), QStringLiteral("Orvane 5-7 Template")},
        {"Pilot.OVT", QStringLiteral("ovt"), QStringLiteral("Orvane 5-7 Template")},
    };
    // Each format named is one the script's Export list offers.
    std::vector<QString> exported;
    for (const OVSaveAsFormat& format : GetScriptExportFormats(*RichScript()))
        exported.push_back(QString::fromStdString(format.GetDescription()));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mFile);
        mPrompts.clear();
        OVDocumentImportHandoffs::ShowLegacyPrompt(row.mFile);
        ASSERT_EQ(mPrompts.size(), 1u);
        EXPECT_EQ(mPrompts.front().mText,
                  OpenPromptText(QStringLiteral("Pilot"), row.mExtension, row.mFormat));
        EXPECT_FALSE(mPrompts.front().mText.contains(QStringLiteral("Save As")));
        EXPECT_NE(std::find(exported.begin(), exported.end(), row.mFormat), exported.end());
    }
}

// The open prompt shows while "Show Import To " + the versions 5 to 7
// description is absent or true; ticking its box stores false and the next
// file opens without it.
TEST_F(LegacyPromptsTest, TheOpenPromptTickedIsNotShownAgain)
{
    const std::string key = GetImportPromptPrefKey(kOVRDocument);
    EXPECT_EQ(key, "Show Import To Orvane 5-7 Document");
    OVDocumentImportHandoffs::ShowLegacyPrompt("Pilot.ovr");
    EXPECT_EQ(mPrompts.size(), 1u);
    EXPECT_EQ(StoredBool(key), std::optional<bool>(true));
    mTickBox = true;
    OVDocumentImportHandoffs::ShowLegacyPrompt("Pilot.ovr");
    EXPECT_EQ(mPrompts.size(), 2u);
    EXPECT_EQ(StoredBool(key), std::optional<bool>(false));
    OVDocumentImportHandoffs::ShowLegacyPrompt("Other.ovr");
    EXPECT_EQ(mPrompts.size(), 2u);
    // The save prompt's key is another.
    EXPECT_EQ(StoredBool(GetExportPromptPrefKey(kOVRDocument)), std::nullopt);
}
