#pragma once

// Shared by the tests of the desktop documents and their windows: script
// and rich-text documents over the real engine, font, string lists and XML
// format, real files and a real settings file in a temporary home, backups
// on a fixed clock, and a recorder of the posts with their senders.

#include "DocumentBackups.h"
#include "OMCBundle.h"
#include "OMDocumentController.h"
#include "OMDocumentFactory.h"
#include "OMDocumentTypes.h"
#include "OMNSDocument.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPreferencesFactory.h"
#include "OMRTDocument.h"
#include "OMRTWindow.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMStringResourceFactory.h"
#include "OMXMLStringMgr.h"
#include "OVDirectoryFactory.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVPreferencesFactory.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringMgr.h"
#include "ScriptXMLTestSupport.h"
#include "SenderRecorder.h"
#include "XMLTestSupport.h"

#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <QtGlobal>

#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

class PlatformDocumentTest : public ScriptXMLTest
{
protected:
    PlatformDocumentTest()
    {
        SaveVariable("XDG_CONFIG_HOME", mFolder / "config");
        SaveVariable("XDG_DATA_HOME", mFolder / "data");
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
        SetBackupClock([] { return MarchSeventh(); });
    }
    ~PlatformDocumentTest() override
    {
        SetBackupClock({});
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
        OVDirectoryFactory::DeleteInstance();
        OVPreferencesFactory::DeleteInstance();
        for (const auto& [name, value] : mSavedVariables) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }

    // 14:05 on 7 March 2025, local time.
    static std::time_t MarchSeventh()
    {
        std::tm local{};
        local.tm_year = 2025 - 1900;
        local.tm_mon = 2;
        local.tm_mday = 7;
        local.tm_hour = 14;
        local.tm_min = 5;
        local.tm_isdst = -1;
        return std::mktime(&local);
    }

    std::string BackupFolder() const { return mFolder / "data/Orvane/Orvane 9/Backup"; }

    // The names in the folder; none for a missing folder.
    static std::set<std::string> Entries(const std::string& folder)
    {
        std::set<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            names.insert(entry.path().filename().string());
        return names;
    }

    // The file's bytes, which must parse as XML.
    static std::string ParsedFile(const std::string& path)
    {
        const std::string bytes = ReadWholeFile(path);
        EXPECT_TRUE(Parsed(bytes)) << path;
        return bytes;
    }

private:
    void SaveVariable(const char* name, const std::string& value)
    {
        mSavedVariables.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name)
                                                                           : QByteArray());
        qputenv(name, QByteArray::fromStdString(value));
    }

    std::vector<std::pair<std::string, QByteArray>> mSavedVariables;
};

// Makes the script and rich-text documents of the document controller, as
// the application's factory does: a file's XML read into a new document
// with its window, whose set-up is then finished.
class TextDocumentsFactory : public OMDocumentFactory
{
public:
    std::unique_ptr<OMDocument> CreateDocument(OMNSDocument& host, const std::string& data,
                                               const std::string& /*extension*/,
                                               const std::string& displayName) override
    {
        OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
        std::unique_ptr<OVXMLDocumentRoad::XMLDocument> xml =
            road ? road->OpenString(data) : nullptr;
        if (!xml)
            return nullptr;
        if (data.find("DocumentType=\"Text\"") != std::string::npos) {
            auto document = std::make_unique<OMRTDocument>(&host);
            document->GetQuireDocument()->ReadXML(*xml, displayName);
            document->GetRTWindow()->FinishSetUp();
            return document;
        }
        auto document = std::make_unique<OMSPDocument>(&host);
        document->GetQuireDocument()->ReadXML(*xml, displayName);
        document->GetSPWindow()->FinishSetUp();
        return document;
    }
    std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool /*flag*/) override
    {
        auto document = std::make_unique<OMSPDocument>(&host);
        document->GetSPWindow()->FinishSetUp();
        return document;
    }
    std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool /*flag*/) override
    {
        auto document = std::make_unique<OMRTDocument>(&host);
        document->GetRTWindow()->FinishSetUp();
        return document;
    }
    std::string GetStationeryURL() override { return std::string(); }
    bool WriteForType(OMDocument&, const std::string&, const std::string&, OVMemObject&) override
    {
        return false;
    }
};

// Documents of the document controller, with their windows.
class DocumentWindowTest : public PlatformDocumentTest
{
protected:
    DocumentWindowTest()
    {
        OMDocumentFactory::SetInstance(new TextDocumentsFactory);
        OMDocumentController::SetInstance(new OMDocumentController);
    }
    ~DocumentWindowTest() override
    {
        OMDocumentController::DeleteInstance();
        OMDocumentFactory::DeleteInstance();
        QApplication::processEvents();
    }

    // A new script of the controller, with its window.
    OMNSDocument& NewScript(bool show = false)
    {
        OMNSDocument* host = OMNSDocument::DocumentWithBlankScriptDoc(show);
        EXPECT_NE(host, nullptr);
        return *host;
    }
    static OMSPDocument& Script(const OMNSDocument& host)
    {
        return dynamic_cast<OMSPDocument&>(*host.GetOMDocument());
    }
    static OMSPWindow& Window(const OMNSDocument& host) { return *Script(host).GetSPWindow(); }

    // Shows the window and makes it the active one.
    static bool ShowActive(QWidget& window)
    {
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};
