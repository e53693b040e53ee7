#pragma once

// Adding a script as a project, for the tests of the add sheet and its
// request: real scripts saved in a temporary folder and opened in their
// windows, the settings and Corlan folder of a home of the test's own, the
// client's real workers and notifiers against a TLS server of the test's own
// on 127.0.0.1, the real sheet and sign-in dialog, and message boxes answered
// by a fake dialog factory.

#include "CorlanFakes.h"
#include "CorlanTestServer.h"
#include "OMCorlanAddDialog.h"
#include "OMCorlanAddDialogFactory.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMNotifyMainThreadFactory.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInDialogFactory.h"
#include "OVCorlanSignInToAddCommand.h"
#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVQuireDocument.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "PlatformDocumentTestSupport.h"
#include "StFakeDialogFactory.h"
#include "UpdateTestCertificates.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class CorlanAddTest : public DocumentWindowTest
{
protected:
    CorlanAddTest()
    {
        mDialogs = std::make_unique<StFakeDialogFactory>();
        auto* sockets = new OVCorlanBoostSocketFactory;
        sockets->SetAuthorityForTests(TrustedUpdateAuthority().CertificatePem());
        mSockets = sockets;
        OVCorlanSocketFactory::SetInstance(sockets);
        OVNotifyMainThreadFactory::SetInstance(new OMNotifyMainThreadFactory);
        setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        setenv(OVCorlanMgr::kPortVariable, mServer.Port().c_str(), 1);
        OVCorlanMgr::SetInstance(new OVCorlanMgr);
        unsetenv(OVCorlanMgr::kHostVariable);
        unsetenv(OVCorlanMgr::kPortVariable);
        OVCorlanAddDialogFactory::SetInstance(new OMCorlanAddDialogFactory);
        OVCorlanSignInDialogFactory::SetInstance(new OMCorlanSignInDialogFactory);
        OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                                OVQuireDocumentHandoffs::Scope::kAnyDocument,
                                                MakeCorlanAddCommand);
        mRecorder = std::make_unique<CorlanNotificationRecorder>();
    }
    ~CorlanAddTest() override
    {
        mSockets->Close();
        OVCorlanSendCommand::DiscardWaiting();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == OMCorlanAddDialog::kObjectName)
                delete window;
        mRecorder.reset();
        OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                                OVQuireDocumentHandoffs::Scope::kAnyDocument,
                                                nullptr);
        OVCorlanSignInDialogFactory::DeleteInstance();
        OVCorlanAddDialogFactory::DeleteInstance();
        OVCorlanMgr::DeleteInstance();
        OVNotifyMainThreadFactory::DeleteInstance();
        OVCorlanSocketFactory::DeleteInstance();
        mServer.Stop();
        mDialogs.reset();
    }

    // A script with a line of action saved as the file of the name in the
    // test's folder and opened in its window, shown.
    OMNSDocument& OpenSavedScript(const std::string& name)
    {
        std::unique_ptr<OVSPDocument> script = ScriptXMLTest::NewScript();
        Save(*script, name);
        OMNSDocument* host = OMDocumentController::Instance()->OpenDocument(mFolder / name);
        EXPECT_NE(host, nullptr) << name;
        return *host;
    }
    static OVQuireDocument& Quire(const OMNSDocument& host)
    {
        return *dynamic_cast<OVQuireDocument*>(host.GetOMDocument()->GetDocument());
    }

    // Without a closing "/".
    std::string CorlanFolder() const
    {
        std::string folder = OVDirectoryFactory::Instance()->GetCorlanDirectory().GetPath();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }

    // The add sheet showing, if any.
    static QDialog* Sheet()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == OMCorlanAddDialog::kObjectName && window->isVisible())
                return qobject_cast<QDialog*>(window);
        return nullptr;
    }
    template <class Widget> static Widget* SheetChild(const char* name)
    {
        QDialog* sheet = Sheet();
        return sheet ? sheet->findChild<Widget*>(name) : nullptr;
    }
    // Types into the sheet's fields, each replacing what it held.
    static void Fill(const std::string& title, const std::string& draftName,
                     const std::string& comment)
    {
        auto* titleField = SheetChild<QLineEdit>("projectTitleField");
        titleField->clear();
        QTest::keyClicks(titleField, QString::fromStdString(title));
        auto* draftField = SheetChild<QLineEdit>("draftNameField");
        draftField->clear();
        QTest::keyClicks(draftField, QString::fromStdString(draftName));
        auto* commentField = SheetChild<QPlainTextEdit>("commentField");
        commentField->clear();
        commentField->insertPlainText(QString::fromStdString(comment));
    }
    static void Click(const char* button)
    {
        QTest::mouseClick(SheetChild<QPushButton>(button), Qt::LeftButton);
    }
    // Runs the loop until no request is under way (eight seconds at most),
    // then lets the posted work run.
    static bool SettleRequests()
    {
        const bool settled = QTest::qWaitFor([] { return !OVCorlanSendCommand::IsBusy(); }, 8000);
        QApplication::processEvents();
        return settled;
    }

    OVFakeDialogFactory& Dialogs() const { return mDialogs->Factory(); }

    CorlanTestServer mServer;
    OVCorlanBoostSocketFactory* mSockets = nullptr;
    std::unique_ptr<StFakeDialogFactory> mDialogs;
    std::unique_ptr<CorlanNotificationRecorder> mRecorder;
};
