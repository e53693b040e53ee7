/*
 * Tests the platform half of a document without a window: its file type code, saving, backups,
 * template check and split state. The fixture builds a short script, SaveSafely writes it into a
 * temporary folder, and the tests then compare the target, the backup folder, the message boxes
 * and the recorded notifications. Saves fail in two ways here: a refusal by the file system comes
 * back as an error number, while a writer that fails throws. Several tests put an old file in
 * place first, so that an early or partial write would show.
 */
#include "DocumentTestSupport.h"
#include "OMRTDocument.h"
#include "OMSPDocument.h"
#include "OVElement.h"
#include "OVFileSpec.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVStringResource.h"
#include "PlatformDocumentTestSupport.h"
#include "QuireDocumentNotifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <memory>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Written out as text, so the recorder matches the posted name itself.
const std::string kQuireDocumentDeactivated = "document window deactivated";

class OMQuireDocumentTest : public PlatformDocumentTest
{
protected:
    // A windowless script with a scene in it.
    static std::unique_ptr<OMSPDocument> Script()
    {
        auto document = std::make_unique<OMSPDocument>();
        // The scene heading text is searched for in the saved XML later, so a change here must be
        // carried into the save test.
        SetParagraphs(*document->GetQuireDocument()->GetScript(),
                      {{OVElement::kSceneHeadingType, "INT. KITCHEN - NIGHT"},
                       {OVElement::kActionType, "Rain on the glass."}});
        return document;
    }

    // The entries of the folder that are no folders: the target and any
    // temporary file beside it.
    static std::set<std::string> Documents(const std::string& folder)
    {
        // A set keeps the names sorted, which lets ElementsAre compare them by position whatever
        // order the folder lists them in.
        std::set<std::string> names;
        for (const std::string& name : Entries(folder))
            if (!std::filesystem::is_directory(folder + "/" + name))
                names.insert(name);
        return names;
    }

    // The script file marked as a template or not.
    static std::string MarkedScriptFile(const std::string& mark)
    {
        // The mark replaces the whole attribute, so an empty mark removes it and Template="Yes"
        // turns it round. ScriptFile must contain Template="No" exactly; otherwise find gives npos
        // and replace throws std::out_of_range.
        std::string bytes = ScriptFile("");
        const std::string unmarked = "Template=\"No\"";
        bytes.replace(bytes.find(unmarked), unmarked.size(), mark);
        return bytes;
    }

    // What the document's text holds, without a trailing return.
    static std::string TextOf(OVQuireDocument& document)
    {
        return document.GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, false);
    }
};

TEST_F(OMQuireDocumentTest, FileTypesFollowTheKindAndTheSecurityOfTheDocument)
{
    // Security changes the code of a script only, from 5 to 7; rich text answers 5 either way.
    struct Case
    {
        const char* mName;
        bool mScript;
        bool mSecure;
        int mFileType;
    };
    const Case cases[] = {
        {"script", true, false, 5},
        {"secure script", true, true, 7},
        {"rich text", false, false, 5},
        {"secure rich text", false, true, 5},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OMQuireDocument> document;
        if (c.mScript)
            document = std::make_unique<OMSPDocument>();
        else
            document = std::make_unique<OMRTDocument>();
        // Security is set after construction and on the other half, so the code has to be worked
        // out from the present state when it is asked for.
        document->GetQuireDocument()->SetSecure(c.mSecure);
        EXPECT_EQ(document->GetFileTypeCode(), c.mFileType) << c.mName;
    }
}

TEST_F(OMQuireDocumentTest, EachDocumentAnswersItsOwnKindOfDocumentOnly)
{
    OMRTDocument text;
    // Asking through the base reference must reach the same object as the derived class's own
    // accessor.
    OMQuireDocument& textBase = text;
    ASSERT_NE(text.GetQuireDocument(), nullptr);
    EXPECT_EQ(textBase.GetQuireDocument(), text.GetDocument());
    // A pointer dynamic_cast gives null when the object is of another kind, so this checks the
    // real type behind the base pointer.
    EXPECT_EQ(dynamic_cast<OVSPDocument*>(textBase.GetQuireDocument()), nullptr);
    EXPECT_EQ(text.GetDocument()->GetPlatformDocument(), &text);

    OMSPDocument script;
    OMQuireDocument& scriptBase = script;
    ASSERT_NE(script.GetQuireDocument(), nullptr);
    EXPECT_EQ(scriptBase.GetQuireDocument(), script.GetDocument());
    EXPECT_EQ(dynamic_cast<OVRTDocument*>(scriptBase.GetQuireDocument()), nullptr);
    // Neither has a window of its own.
    EXPECT_EQ(script.GetSPWindow(), nullptr);
    EXPECT_EQ(text.GetRTWindow(), nullptr);
    EXPECT_EQ(script.GetDocumentWindow(), nullptr);
}

TEST_F(OMQuireDocumentTest, AScriptSaveAnnouncesItselfBeforeWritingThenBacksTheFileUp)
{
    std::unique_ptr<OMSPDocument> document = Script();
    const std::string target = mFolder / "My Script.ovx";
    // The old bytes let the watcher tell whether the target had been replaced at the moment of an
    // announcement.
    WriteWholeFile(target, "old");

    // At each announcement: the target's bytes, and how many bytes any other
    // file beside it holds.
    struct Seen
    {
        std::string mTarget;
        std::uintmax_t mOthers;
    };
    // Registers itself on construction and deregisters on destruction, since the notification
    // center is handed the bare address of this local object.
    class Watcher : public OVObserver
    {
    public:
        Watcher(std::string folder, std::string target)
            : mFolder(std::move(folder)), mTarget(std::move(target))
        {
            OVNotificationCenter::Instance()->AddObserver(this, kDocumentIsBeingSavedNotification,
                                                          nullptr);
        }
        ~Watcher() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
        void Notify(const OVNotification&) override
        {
            // Sizes are summed rather than files counted. A temporary file that exists but is
            // still empty adds 0, so the check is on bytes written.
            std::uintmax_t others = 0;
            for (const std::string& name : Documents(mFolder))
                if (mFolder + "/" + name != mTarget)
                    others += std::filesystem::file_size(mFolder + "/" + name);
            mSeen.push_back({ReadWholeFile(mTarget), others});
        }
        std::vector<Seen> mSeen;

    private:
        std::string mFolder;
        std::string mTarget;
    } watcher(mFolder.GetPath(), target);

    // The watcher must be registered before this call, because the announcements are posted while
    // the save runs.
    EXPECT_EQ(document->SaveSafely(OVFileSpec(target)), 0);

    // Announced by the document, then again as the XML is built, then by
    // the backup's XML: the first two before a byte of the save was written.
    ASSERT_EQ(watcher.mSeen.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(watcher.mSeen[i].mTarget, "old") << i;
        EXPECT_EQ(watcher.mSeen[i].mOthers, 0u) << i;
    }
    // By the third announcement the target is already replaced, which shows that the backup is
    // made after the save and not before it.
    EXPECT_NE(watcher.mSeen[2].mTarget, "old");
    EXPECT_THAT(Documents(mFolder.GetPath()), ElementsAre("My Script.ovx"));

    const std::string saved = ParsedFile(target);
    EXPECT_NE(saved.find("INT. KITCHEN - NIGHT"), std::string::npos);
    // The backup's name is a fixed run of digits put directly before the target's file name,
    // extension included.
    EXPECT_THAT(Entries(BackupFolder()), ElementsAre("202503071405My Script.ovx"));
    EXPECT_EQ(ParsedFile(BackupFolder() + "/202503071405My Script.ovx"), saved);
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());

    // Both files open again as the script that was saved.
    document->GetQuireDocument()->GetScript()->RebuildScenes();
    // The backup has to be a complete document too, so it goes through the same opening and
    // comparison as the target.
    for (const std::string& path : {target, BackupFolder() + "/202503071405My Script.ovx"}) {
        OMSPDocument reopened;
        ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path)))) << path;
        EXPECT_EQ(Dump(*reopened.GetQuireDocument()), Dump(*document->GetQuireDocument()));
    }
}

TEST_F(OMQuireDocumentTest, ARichTextSaveIsNotAnnouncedByTheDocumentButIsBackedUp)
{
    OMRTDocument document;
    SetText(*document.GetQuireDocument()->GetRTText(), "Dear Sam,\rThank you.");
    // A rich text save gives two posts where the script save gives three: the script's extra one
    // comes from the document itself, the others from building the XML for the file and for the
    // backup.
    SenderRecorder recorder({kDocumentIsBeingSavedNotification});
    const std::string target = mFolder / "Letter.ovx";

    EXPECT_EQ(document.SaveSafely(OVFileSpec(target)), 0);
    // Only the XML text's own announcement.
    EXPECT_EQ(recorder.mPosts.size(), 2u) << "the save's, then the backup's";
    EXPECT_NE(ParsedFile(target).find("Thank you."), std::string::npos);
    EXPECT_THAT(Entries(BackupFolder()), ElementsAre("202503071405Letter.ovx"));

    OMRTDocument reopened;
    ASSERT_TRUE(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(target))));
    EXPECT_EQ(TextOf(*reopened.GetQuireDocument()), TextOf(*document.GetQuireDocument()));
}

TEST_F(OMQuireDocumentTest, WithBackupsOffASaveWritesNoBackupAndAsksNothing)
{
    // Must come before the save, which is where the backup would be made.
    SetBackupActive(false);
    std::unique_ptr<OMSPDocument> document = Script();
    EXPECT_EQ(document->SaveSafely(OVFileSpec(mFolder / "Draft.ovx")), 0);
    ParsedFile(mFolder / "Draft.ovx");
    EXPECT_THAT(Entries(BackupFolder()), IsEmpty());
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

TEST_F(OMQuireDocumentTest, AReadOnlyFolderFailsTheSaveButTheBackupIsStillMade)
{
    std::unique_ptr<OMSPDocument> document = Script();
    // The backup folder is the ordinary user's to write; the target's is not.
    ASSERT_FALSE(GetDefaultBackupFolder().GetPath().empty());
    // Reaching the backup folder takes search permission on each folder above it, so the whole
    // path is opened and not just its last part.
    for (const std::string& folder :
         {mFolder.GetPath(), mFolder / "data", mFolder / "data/Orvane",
          mFolder / "data/Orvane/Orvane 9", BackupFolder(), mFolder / "config"})
        ::chmod(folder.c_str(), 0777);
    const std::string locked = mFolder / "locked";
    ASSERT_EQ(::mkdir(locked.c_str(), 0755), 0);
    // The file goes in before the folder is closed with mode 0555; after that no entry can be
    // added to it.
    WriteWholeFile(locked + "/My Script.ovx", "old contents");
    ::chmod(locked.c_str(), 0555);

    int result = 0;
    {
        // Permission bits do not hold back a superuser, so the save runs as an ordinary user. The
        // scope ends before the checks, which then read the folders with the test's own rights
        // again.
        StOrdinaryFileUser ordinary;
        result = document->SaveSafely(OVFileSpec(locked + "/My Script.ovx"));
    }
    // The refusal is returned as the errno value for denied permission and is not thrown.
    EXPECT_EQ(result, EACCES);
    EXPECT_EQ(ReadWholeFile(locked + "/My Script.ovx"), "old contents");
    EXPECT_THAT(Entries(locked), ElementsAre("My Script.ovx"));
    EXPECT_THAT(Entries(BackupFolder()), ElementsAre("202503071405My Script.ovx"));
    ParsedFile(BackupFolder() + "/202503071405My Script.ovx");
    EXPECT_THAT(mDialogs.Factory().mMessageBoxes, IsEmpty());
}

TEST_F(OMQuireDocumentTest, AWriterThatFailsOrWritesNothingLeavesTheTargetAndNoTemporaryFile)
{
    std::unique_ptr<OMSPDocument> document = Script();
    const std::string target = mFolder / "My Script.ovx";
    WriteWholeFile(target, "old contents");
    StXMLRoad road;
    // Each round breaks the writer in one way: with false, mFailWriting is set and mWriteNothing
    // is not; with true it is the other way round. Empty output must count as a failure just like
    // an exception.
    for (bool nothing : {false, true}) {
        road->mFailWriting = !nothing;
        road->mWriteNothing = nothing;
        // Emptied in each round, so that the count of 1 below belongs to this round alone.
        mDialogs.Factory().mMessageBoxes.clear();
        EXPECT_THROW(document->GetXMLText(), std::exception) << nothing;
        // Unlike a folder that refuses the file, a writer's failure reaches the caller as an
        // exception.
        EXPECT_THROW(document->SaveSafely(OVFileSpec(target)), std::exception) << nothing;
        EXPECT_EQ(ReadWholeFile(target), "old contents");
        EXPECT_THAT(Documents(mFolder.GetPath()), ElementsAre("My Script.ovx"));
        // The backup was tried with the same writer: it failed and said so,
        // and wrote nothing either.
        ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u) << nothing;
        EXPECT_EQ(mDialogs.Factory().mMessageBoxes[0].mMessage, OVStringResource(121).GetString());
        EXPECT_THAT(Entries(BackupFolder()), IsEmpty());
    }
}

TEST_F(OMQuireDocumentTest, OnlyXMLFilesMarkedAsTemplatesAreTemplates)
{
    struct Case
    {
        const char* mName;
        std::string mBytes;
        bool mTemplate;
    };
    const std::string text = "<Content><Paragraph><Text>x</Text></Paragraph></Content>";
    // The value is compared with its case, so "yes" is no template. The kind of document does not
    // matter, but the root element does: another root with Template="Yes" is refused, and so is
    // text that is not XML.
    const Case cases[] = {
        {"script template", MarkedScriptFile("Template=\"Yes\""), true},
        {"script", MarkedScriptFile("Template=\"No\""), false},
        {"script without the attribute", MarkedScriptFile(""), false},
        {"text template",
         "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"Yes\">" + text + "</Orvane>",
         true},
        {"lower-case yes",
         "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"yes\">" + text + "</Orvane>",
         false},
        {"another root", "<Other Template=\"Yes\"/>", false},
        {"not XML", "Template=\"Yes\"", false},
    };
    OMSPDocument document;
    for (const Case& c : cases)
        EXPECT_EQ(document.IsTemplateFile(FileWith("case.ovx", c.mBytes)), c.mTemplate) << c.mName;
    // A missing file answers false and does not throw.
    EXPECT_FALSE(document.IsTemplateFile(FileAt("missing.ovx")));
    // Without the XML format nothing is a template.
    OVXMLDocumentRoad::Install(nullptr);
    // These are the bytes that answered true in the loop above, so only the missing format can
    // make the difference.
    EXPECT_FALSE(document.IsTemplateFile(FileWith("case.ovx", cases[0].mBytes)));
}

TEST_F(OMQuireDocumentTest, WithoutAWindowTheSplitStateIsZerosAndANewOneIsIgnored)
{
    OMSPDocument document;
    const OVSplitViewState zeros = document.GetSplitViewState();
    EXPECT_EQ(zeros.mSignature, 0);
    EXPECT_EQ(zeros.mVersion, 0);
    EXPECT_EQ(zeros.mOrientation, 0);
    EXPECT_EQ(zeros.mFirstType, 0);
    EXPECT_EQ(zeros.mActivePane, 0);
    EXPECT_FALSE(zeros.mPanelLock);

    // The values are other than zero, so a state that was kept would show in the checks below.
    OVSplitViewState split(120, 2, 1, 1, 2, 0, 1);
    split.mPanelLock = true;
    document.ApplySplitViewState(split);
    // The script document asks its platform half, and gets the same.
    const OVSplitViewState after = document.GetQuireDocument()->GetSplitViewState();
    EXPECT_EQ(after.mOrientation, 0);
    EXPECT_EQ(after.mDividerPosition, 0);
    EXPECT_FALSE(after.mPanelLock);
    // Nothing is checked afterwards; the call only has to return when there is no pane to refresh.
    document.RefreshActivePane();
}

TEST_F(OMQuireDocumentTest, CloseAndDestructionPostTheWindowDeactivationWithoutAWindow)
{
    // Each recorded post keeps its sender as the second member, which is null here because there
    // is no window to send it.
    SenderRecorder recorder({kQuireDocumentDeactivated});
    auto document = std::make_unique<OMSPDocument>();
    // Registrations of both halves that destruction must take back.
    OVNotificationCenter::Instance()->AddObserver(document.get(), "Probe", nullptr);
    OVNotificationCenter::Instance()->AddObserver(document->GetQuireDocument(), "Probe", nullptr);
    document->Close();
    ASSERT_EQ(recorder.mPosts.size(), 1u);
    EXPECT_EQ(recorder.mPosts[0].second, nullptr);

    // Destruction posts the deactivation once more, making two in all. A registration left behind
    // would make the last Post below call into a destroyed object.
    document.reset();
    ASSERT_EQ(recorder.mPosts.size(), 2u);
    EXPECT_EQ(recorder.mPosts[1].second, nullptr);
    // Nobody is left to hear it.
    OVNotificationCenter::Instance()->Post("Probe");
}

} // namespace
