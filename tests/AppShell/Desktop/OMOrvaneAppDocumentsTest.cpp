/*
 * Tests what OMOrvaneApp does with open documents: saving the workspace and finding the front
 * document. The fixture installs the preferences factory, the document factory and the document
 * controller as process-wide instances, with the configuration folder moved into a temporary one.
 * Open then makes documents through them, and Stored reads back what SaveWorkspace wrote. They are
 * taken down in an order that lets documents go while preferences still exist.
 */
#include "FileTestSupport.h"
#include "OMDisplayMgr.h"
#include "OMDocumentController.h"
#include "OMDocumentFactory.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMPreferencesFactory.h"
#include "OMRTDocument.h"
#include "OVDisplayMgr.h"
#include "OVFileSpec.h"
#include "OVNotificationCenter.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"
#include "OVRTDocument.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <string>

namespace {

// Blank rich texts with their windows, as the application's factory makes
// them.
class BlankTextFactory : public OMDocumentFactory
{
public:
    // Returns null because the documents of these tests start out blank; Open attaches a file name
    // afterwards.
    std::unique_ptr<OMDocument> CreateDocument(OMNSDocument&, const std::string&,
                                               const std::string&, const std::string&) override
    {
        return nullptr;
    }
    // Both kinds of new document are rich texts here, so a test may cast any document made by Open
    // to OMRTDocument.
    std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<OMRTDocument>(&host);
    }
    std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<OMRTDocument>(&host);
    }
    std::string GetStationeryURL() override { return std::string(); }
    bool WriteForType(OMDocument&, const std::string&, const std::string&, OVMemObject&) override
    {
        return false;
    }
};

class OMOrvaneAppDocumentsTest : public ScriptTest
{
protected:
    // The variable is set before the preferences factory is installed, so that settings go to the
    // temporary folder and not to the user's own. The folder is a member and so exists before this
    // body runs.
    OMOrvaneAppDocumentsTest()
    {
        if (qEnvironmentVariableIsSet("XDG_CONFIG_HOME"))
            mOldConfigHome = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(mFolder / "config"));
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
        OMDocumentFactory::SetInstance(new BlankTextFactory);
        OMDocumentController::SetInstance(new OMDocumentController);
    }
    // The controller goes first, and pending events are handled while the preferences are still
    // there. The variable is restored last, and the temporary folder is removed after this body,
    // with the members.
    ~OMOrvaneAppDocumentsTest() override
    {
        OMDocumentController::DeleteInstance();
        OMDocumentFactory::DeleteInstance();
        QApplication::processEvents();
        OVPreferencesFactory::DeleteInstance();
        if (mOldConfigHome)
            qputenv("XDG_CONFIG_HOME", *mOldConfigHome);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    // A new document of the controller with a file of that name, or none.
    OMNSDocument& Open(const std::string& name)
    {
        OMNSDocument* document = OMNSDocument::DocumentWithBlankTextDoc(false);
        EXPECT_NE(document, nullptr);
        if (!name.empty()) {
            // The file is really written, because SaveWorkspace leaves out a document whose file
            // does not exist.
            WriteWholeFile(mFolder / name, "x");
            document->SetFileURL(mFolder / name);
        }
        return *document;
    }

    // An empty result stands for a slot without a file.
    static std::string Stored(const std::string& key)
    {
        OVFileSpec file;
        OVPreference().GetFile(key, file);
        return file.GetPath();
    }

    StTemporaryFolder mFolder;
    // Empty when the variable was not set at all, which differs from set but blank: the destructor
    // then unsets it instead of storing an empty value.
    std::optional<QByteArray> mOldConfigHome;
};

// Slots count from 1 without gaps. Of the four documents, the unnamed one and the one whose file
// is gone are passed over, so Third.ovx, opened third, lands in slot 2.
TEST_F(OMOrvaneAppDocumentsTest, TheWorkspaceIsTheOpenFilesInTheOrderTheyWereOpened)
{
    OMOrvaneApp app;
    OMNSDocument& first = Open("First.ovx");
    Open("");
    Open("Third.ovx");
    OMNSDocument& gone = Open("Gone.ovx");
    // Removed after opening, so the document stays open while its file is missing.
    std::filesystem::remove(mFolder / "Gone.ovx");

    app.SaveWorkspace();
    EXPECT_EQ(Stored("WorkspaceFile1"), mFolder / "First.ovx");
    EXPECT_EQ(Stored("WorkspaceFile2"), mFolder / "Third.ovx");
    EXPECT_EQ(Stored("WorkspaceFile3"), "");

    // A shorter list leaves none of the longer one behind.
    first.Close();
    gone.Close();
    app.SaveWorkspace();
    EXPECT_EQ(Stored("WorkspaceFile1"), mFolder / "Third.ovx");
    EXPECT_EQ(Stored("WorkspaceFile2"), "");
}

// An open document is not enough to be the front one; its window has to be active, and here it is
// never shown.
TEST_F(OMOrvaneAppDocumentsTest, WithoutAFrontWindowOrAFindDialogTheAnswersAreNull)
{
    OMOrvaneApp app;
    Open("First.ovx");
    EXPECT_EQ(app.GetFindDialog(), nullptr);
    EXPECT_EQ(app.GetFrontDocument(), nullptr);
    // The platform's start-up hook opens nothing.
    app.OpenStartupDocuments();
    EXPECT_EQ(OMDocumentController::Instance()->GetDocuments().size(), 1u);
}

TEST_F(OMOrvaneAppDocumentsTest, TheFrontDocumentIsTheActiveWindowsDocument)
{
    OMOrvaneApp app;
    OMDisplayMgr::Install();
    // The display manager learns of activated windows through the notification centre, so it must
    // observe before the window below is activated.
    OVDisplayMgr::Instance()->StartObserving(*OVNotificationCenter::Instance());
    // Removes the display manager on every way out, including an ASSERT that returns early. Being
    // declared after app, it runs before the application is destroyed.
    struct StRemove
    {
        ~StRemove() { OMDisplayMgr::Remove(); }
    } remove;
    OMNSDocument& document = Open("First.ovx");
    EXPECT_EQ(app.GetFrontDocument(), nullptr);

    QWidget& window = *document.GetWindowWidget();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The application answers with the inner document held by the desktop one, not with the host
    // that Open returned. The cast to a reference throws if the factory made another type.
    auto& desktop = dynamic_cast<OMRTDocument&>(*document.GetOMDocument());
    EXPECT_EQ(app.GetFrontDocument(), desktop.GetQuireDocument());

    // Closing must also clear the front document, or the application would go on answering with a
    // closed one.
    document.Close();
    EXPECT_EQ(app.GetFrontDocument(), nullptr);
}

} // namespace
