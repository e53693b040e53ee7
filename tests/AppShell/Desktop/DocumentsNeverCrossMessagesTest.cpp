// A file that cannot be opened is named with what is wrong with it, whatever
// its kind and however it is broken, and never takes the program down: with
// nothing else open the writer is left an untitled script.

#include "FileTestSupport.h"
#include "LaunchedProgramTestSupport.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OVDialogFactory.h"
#include "OVOVRFormat.h"
#include "OVOrvaneSecureDocumentFormat.h"
#include "OVOrvaneStrings.h"
#include "PlainTextImport.h"
#include "RTFAndConverterImport.h"
#include "StFileCallFaults.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The bytes with one changed every 97, from the first.
std::string EveryNinetySeventhFlipped(std::string bytes)
{
    for (std::size_t at = 0; at < bytes.size(); at += 97)
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    return bytes;
}

std::string FirstHalf(const std::string& bytes)
{
    return bytes.substr(0, bytes.size() / 2);
}

std::string ConverterWord(std::int32_t value)
{
    const auto word = static_cast<std::uint32_t>(value);
    return {static_cast<char>(word >> 24), static_cast<char>(word >> 16),
            static_cast<char>(word >> 8), static_cast<char>(word)};
}

std::string ConverterText(std::int32_t code, const std::string& text)
{
    const std::string body = ConverterWord(code) + text;
    return "FTXT" + ConverterWord(static_cast<std::int32_t>(body.size())) + body;
}

// A converter file of three paragraphs, as another program writes one.
std::string ConverterFile()
{
    return "OCF2" + ConverterWord(1) + ConverterWord(0) + ConverterWord(0) + ConverterWord(0) +
           ConverterText(6, "FADE IN:\r") + ConverterText(1, "INT. LIGHTHOUSE - NIGHT\r") +
           ConverterText(2, "Wind rattles the glass.\r");
}

// The start of a picture: foreign bytes under a script's name.
const std::string kPicture =
    std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + std::string(64, 'x');

} // namespace

class DocumentsNeverCrossMessagesTest : public LaunchedProgramTest
{
protected:
    DocumentsNeverCrossMessagesTest()
    {
        InstallRTFAndConverterImporters();
        InstallPlainTextImporters();
    }

    // The message boxes of one open, the questions before it left out.
    std::vector<OVFakeMessageBox> Notices() const
    {
        std::vector<OVFakeMessageBox> notices;
        for (const OVFakeMessageBox& box : mDialogs.Factory().mMessageBoxes)
            if (!box.mExtended)
                notices.push_back(box);
        return notices;
    }
};

// Each kind of file the program reads, cut in half, changed every 97 bytes,
// empty, foreign, missing, a folder or not to be read: nothing opens, and
// one notice names the file and says what is wrong with it.
TEST_F(DocumentsNeverCrossMessagesTest, EachBrokenFileIsNamedWithWhatIsWrong)
{
    const std::string legacy = ScriptSavedAs(new OVOVRFormat, "made.ovr");
    const std::string secure = ScriptSavedAs(new OVOrvaneSecureDocumentFormat, "made.ovs");
    const std::string xml = ScriptXML(false);
    const std::string converter = ConverterFile();
    ASSERT_FALSE(legacy.empty());
    ASSERT_FALSE(secure.empty());
    std::filesystem::create_directories(mFolder / "drafts.ovx");

    const std::string empty = "is empty.";
    const std::string foreign = "is not an Orvane script or document.";
    const struct
    {
        const char* mName;
        std::string mBytes; // none written for "missing" and the folder
        std::string mReason;
        int mOpenError = 0; // the open call fails with it
    } cases[] = {
        {"half.ovr", FirstHalf(legacy), "is damaged at byte"},
        {"flipped.ovr", EveryNinetySeventhFlipped(legacy), foreign},
        {"empty.ovr", "", empty},
        {"picture.ovr", kPicture, foreign},
        {"half.ovt", FirstHalf(legacy), "is damaged at byte"},
        {"empty.ovt", "", empty},
        {"half.ovs", FirstHalf(secure), "is damaged at byte"},
        {"flipped.ovs", EveryNinetySeventhFlipped(secure), "is not a secure Orvane script."},
        {"empty.ovs", "", empty},
        {"half.ovx", FirstHalf(xml), "is damaged: its XML breaks off or does not parse."},
        {"empty.ovx", "", empty},
        {"picture.ovx", kPicture, foreign},
        {"half.ocf", FirstHalf(converter), "ends too soon: the record at byte"},
        {"empty.ocf", "", empty},
        {"empty.rtf", "", empty},
        {"letter.rtf", "Dear keeper,", "does not begin as an RTF file does."},
        {"missing.ovx", "", "There is no such file"},
        {"drafts.ovx", "", "It is a folder, not a file."},
        {"locked.ovx", xml, "You do not have permission to read it.", EACCES},
        {"notes.doc", "Words", "Orvane does not open files of this kind."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mName);
        const std::string name = testCase.mName;
        if (name != "missing.ovx" && name != "drafts.ovx")
            WriteWholeFile(mFolder / name, testCase.mBytes);
        mDialogs.Factory().mMessageBoxes.clear();
        // A text or RTF file is opened as a script when asked.
        mDialogs.Factory().mNextAnswer = OVDialogFactory::kExDefaultButtonAnswer;
        const std::size_t before = OpenCount();
        OMNSDocument* opened = nullptr;
        {
            StFileCallFaults faults;
            faults.FailCallOfKind(OVFileCall::kOpen, testCase.mOpenError ? 1 : 0,
                                  testCase.mOpenError);
            opened = OMDocumentController::Instance()->OpenDocument(mFolder / name);
        }
        EXPECT_EQ(opened, nullptr);
        EXPECT_EQ(OpenCount(), before);
        const std::vector<OVFakeMessageBox> notices = Notices();
        ASSERT_EQ(notices.size(), 1u);
        const std::string said = notices[0].mMessage + "\n" + notices[0].mInformative;
        EXPECT_NE(said.find(name), std::string::npos) << said;
        EXPECT_NE(said.find(testCase.mReason), std::string::npos) << said;
    }
}

// A file the program reads but cannot use keeps the old first sentence of
// its notice, which the name and the reason follow.
TEST_F(DocumentsNeverCrossMessagesTest, TheNoticeKeepsItsFirstSentence)
{
    const std::string legacy = ScriptSavedAs(new OVOVRFormat, "made.ovr");
    WriteWholeFile(mFolder / "cut.ovr", legacy.substr(0, 200));
    EXPECT_EQ(OMDocumentController::Instance()->OpenDocument(mFolder / "cut.ovr"), nullptr);
    const std::vector<OVFakeMessageBox> notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].mMessage, Text(kOrvaneCannotOpenDocumentStr));
    EXPECT_EQ(notices[0].mInformative.rfind("\"cut.ovr\" ", 0), 0u) << notices[0].mInformative;
}

// With nothing else open, a file that fails, while its notice runs the
// event loop as a modal box does, leaves the program running with an
// untitled script; closing that script's window still ends the program.
TEST_F(DocumentsNeverCrossMessagesTest, AFailedOpenWithNothingOpenLeavesAnUntitledScript)
{
    const std::string legacy = ScriptSavedAs(new OVOVRFormat, "made.ovr");
    WriteWholeFile(mFolder / "damaged.ovr", FirstHalf(legacy));
    WriteWholeFile(mFolder / "empty.ovx", "");
    OMOrvaneApp* app = GetOMOrvaneApp();
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(OpenCount(), 0u);
    mDialogs.Factory().mWhileMessageBoxShown = [] { Settle(); };

    EXPECT_EQ(app->OpenDocumentURL(mFolder / "damaged.ovr"), nullptr);
    Settle();
    ASSERT_FALSE(mDelegate->IsTerminating()) << "the failed open ended the program";
    ASSERT_EQ(GetOMOrvaneApp(), app);
    ASSERT_EQ(OpenCount(), 1u);
    OMNSDocument* untitled = OMDocumentController::Instance()->GetDocuments().front();
    EXPECT_EQ(KindOf(untitled), FactoryOpens::kScript);
    EXPECT_TRUE(untitled->GetFileURL().empty());
    EXPECT_EQ(Notices().size(), 1u);

    // A second failure beside the untitled script opens nothing more.
    EXPECT_EQ(app->OpenDocumentURL(mFolder / "empty.ovx"), nullptr);
    Settle();
    EXPECT_FALSE(mDelegate->IsTerminating());
    EXPECT_EQ(OpenCount(), 1u);

    mDialogs.Factory().mWhileMessageBoxShown = {};
    untitled->GetWindowWidget()->close();
    Settle();
    EXPECT_TRUE(mDelegate->IsTerminating());
}
