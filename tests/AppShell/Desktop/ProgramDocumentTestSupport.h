#pragma once

// Shared by the tests of the program's documents: the real document factory
// and controller over script and text documents with their windows, on the
// real engine, font, string lists and XML format, with real files and a
// settings file in a temporary home, and the dialogs answered by a fake.

#include "FileTestSupport.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMOrvaneDocumentFactory.h"
#include "OMPreferencesFactory.h"
#include "OMRTDocument.h"
#include "OMSPDocument.h"
#include "OVApp.h"
#include "OVDirectoryFactory.h"
#include "OVDocumentImportHandoffs.h"
#include "OVFileSpec.h"
#include "OVPreferencesFactory.h"
#include "OVRTDocument.h"
#include "OVSaveAsFormat.h"
#include "OVStringResourceMgr.h"
#include "OVXMLDocumentRoad.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeDialogFactory.h"

#include <QApplication>
#include <QByteArray>
#include <QtGlobal>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

// What opening a file should give.
enum class FactoryOpens
{
    kScript,
    kText,
    kNothing
};

class ProgramDocumentTest : public ScriptXMLTest
{
protected:
    ProgramDocumentTest()
    {
        SaveVariable("XDG_CONFIG_HOME", mFolder / "config");
        SaveVariable("XDG_DATA_HOME", mFolder / "data");
        // The program's event socket goes in a runtime folder of the test's
        // own, never beside a running program's.
        ::mkdir((mFolder / "run").c_str(), 0700);
        SaveVariable("XDG_RUNTIME_DIR", mFolder / "run");
        OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
        OMOrvaneDocumentFactory::Install();
        OMDocumentController::SetInstance(new OMDocumentController);
        mFactory = OMDocumentFactory::Instance();
    }
    ~ProgramDocumentTest() override
    {
        // A test's application object that went first leaves the fixture's.
        if (!OVApp::GetApp())
            OVApp::SetApp(mApp.get());
        OMDocumentController::DeleteInstance();
        OMOrvaneDocumentFactory::Remove();
        QApplication::processEvents();
        OVDocumentImportHandoffs::RemoveAll();
        OVDirectoryFactory::DeleteInstance();
        OVPreferencesFactory::DeleteInstance();
        for (const auto& [name, value] : mSavedVariables) {
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }

    void SaveVariable(const char* name, const std::string& value)
    {
        mSavedVariables.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name)
                                                                           : QByteArray());
        qputenv(name, QByteArray::fromStdString(value));
    }

    // Writes the file and opens it as the user would.
    OMNSDocument* OpenFile(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(mFolder / name, bytes);
        return OMDocumentController::Instance()->OpenDocument(mFolder / name);
    }

    // A new script saved in the format, as bytes.
    std::string ScriptSavedAs(OVSaveAsFormatImp* format, const std::string& name)
    {
        const std::unique_ptr<OVSPDocument> script = NewScript();
        OVSaveAsFormat(format).Save(script.get(), OVFileSpec(mFolder / name), true);
        return ReadWholeFile(mFolder / name);
    }
    std::string TextSavedAs(OVSaveAsFormatImp* format, const std::string& name)
    {
        OVRTDocument text(nullptr);
        OVSaveAsFormat(format).Save(&text, OVFileSpec(mFolder / name), true);
        return ReadWholeFile(mFolder / name);
    }
    static std::string ScriptXML(bool asTemplate)
    {
        const std::unique_ptr<OVSPDocument> script = NewScript();
        script->SetSaveAsTemplate(asTemplate);
        return OVXMLDocumentRoad::Get()->WriteToString(*script);
    }
    static std::string TextXML()
    {
        OVRTDocument text(nullptr);
        return OVXMLDocumentRoad::Get()->WriteToString(text);
    }

    static std::size_t OpenCount()
    {
        return OMDocumentController::Instance()->GetDocuments().size();
    }

    static FactoryOpens KindOf(const OMNSDocument* document)
    {
        if (!document)
            return FactoryOpens::kNothing;
        if (dynamic_cast<OMSPDocument*>(document->GetOMDocument()))
            return FactoryOpens::kScript;
        if (dynamic_cast<OMRTDocument*>(document->GetOMDocument()))
            return FactoryOpens::kText;
        return FactoryOpens::kNothing;
    }

    static std::string Text(const OVStringResourceID& id) { return GetResourceString(id); }

    OMDocumentFactory* mFactory = nullptr;
    StFakeDialogFactory mDialogs;
    std::vector<std::pair<std::string, QByteArray>> mSavedVariables;
};
