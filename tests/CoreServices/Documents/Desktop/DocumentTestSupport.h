#pragma once

#include "FileTestSupport.h"
#include "OMDocument.h"
#include "OMDocumentController.h"
#include "OMDocumentFactory.h"
#include "OMNSDocument.h"
#include "OMSavePanel.h"
#include "OMWindow.h"
#include "OVApp.h"
#include "OVDialogFactory.h"
#include "OVDocument.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVMemObject.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVTestApp.h"
#include "OVUsageEvent.h"
#include "StFakeDialogFactory.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
#include <QFileDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A document controller over documents whose text lives in memory: the
// bytes of a file are the text, and the native format writes the text back
// as it is.

// What the fake documents and their factory were told, in order.
struct DocumentTestLog
{
    std::vector<std::string> mCalls;
    void Add(const std::string& call) { mCalls.push_back(call); }
};

// The cross-platform half: a text.
class TextDocument : public OVDocument
{
public:
    explicit TextDocument(std::string text) : mText(std::move(text)) {}

    void Read(OVIStream&) override {}
    void Write(OVOStream&) override {}
    int GetPageCount() override { return 1; }
    OVTextInterface* GetTextInterface() override { return nullptr; }
    std::shared_ptr<OVTextInterface> GetTextObject() override { return nullptr; }

    // An edit as the text views make one: the document is marked changed.
    void Type(const std::string& text)
    {
        mText += text;
        SetDirty(true);
    }

    std::string mText;
};

// The desktop half, with a window of its own.
class TextDesktopDocument : public OMDocument
{
public:
    TextDesktopDocument(OMNSDocument& host, const std::string& text, DocumentTestLog& log)
        : OMDocument(&host), mLog(log), mWidget(std::make_unique<QWidget>())
    {
        auto* document = new TextDocument(text);
        SetDocument(document);
        document->SetPlatformDocument(this);
        SetWindow(new OMWindow(mWidget.get()));
    }

    TextDocument& Text() const { return static_cast<TextDocument&>(*GetDocument()); }
    QWidget& Widget() const { return *mWidget; }

    std::string GetXMLText() override
    {
        if (mThrowOnWrite)
            throw OVException("The document cannot be written.", 0);
        std::string text = Text().mText;
        if (Text().IsSaveAsTemplate())
            text += " (template)";
        return text;
    }
    int GetFileTypeCode() override { return 6; }
    void SaveToFile(const OVFile& file) override { mLog.Add("SaveToFile " + file.GetName()); }
    void AfterNativeWrite() override { mLog.Add("AfterNativeWrite"); }
    void FileOpened(const std::string& path) override { mLog.Add("FileOpened " + path); }
    void FileSaved(const std::string& fileName) override { mLog.Add("FileSaved " + fileName); }
    void SaveFailed(const std::string& fileName) override { mLog.Add("SaveFailed " + fileName); }

    bool mThrowOnWrite = false;

private:
    DocumentTestLog& mLog;
    std::unique_ptr<QWidget> mWidget;
};

// Reads any bytes as a text, except bytes that begin with "BAD", which it
// refuses with a message as the real factory does with a damaged file.
class TextDocumentFactory : public OMDocumentFactory
{
public:
    explicit TextDocumentFactory(DocumentTestLog& log) : mLog(log) {}

    std::unique_ptr<OMDocument> CreateDocument(OMNSDocument& host, const std::string& data,
                                               const std::string& extension,
                                               const std::string& displayName) override
    {
        mLog.Add("CreateDocument " + extension + " " + displayName);
        if (data.rfind("BAD", 0) == 0) {
            OVDialogFactory::ShowMessageBox("The file cannot be read.", std::string(),
                                            OVDialogFactory::kOKButtons, kNoteDialogType);
            return nullptr;
        }
        return std::make_unique<TextDesktopDocument>(host, data, mLog);
    }
    std::unique_ptr<OMDocument> NewSPDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<TextDesktopDocument>(host, "", mLog);
    }
    std::unique_ptr<OMDocument> NewRTDocument(OMNSDocument& host, bool) override
    {
        return std::make_unique<TextDesktopDocument>(host, "", mLog);
    }
    std::string GetStationeryURL() override { return mStationery; }
    bool WriteForType(OMDocument& document, const std::string& type, const std::string& fileName,
                      OVMemObject& buffer) override
    {
        mLog.Add("WriteForType " + type + " " + fileName);
        if (mFailExport)
            return false;
        const std::string bytes =
            type + ":" + static_cast<TextDesktopDocument&>(document).Text().mText;
        buffer.Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        return true;
    }

    std::string mStationery;
    bool mFailExport = false;

private:
    DocumentTestLog& mLog;
};

// Records the notifications of the given names, with their argument.
class NotificationRecorder : public OVObserver
{
public:
    NotificationRecorder(OVNotificationCenter& center, std::vector<std::string> names)
        : mCenter(center), mNames(std::move(names))
    {
        for (const std::string& name : mNames)
            mCenter.AddObserver(this, name);
    }
    ~NotificationRecorder() override { mCenter.RemoveObserver(this, std::string()); }

    void Notify(const OVNotification& notification) override
    {
        std::string seen = notification.GetName();
        if (notification.GetName() == kUsageEventNotification)
            seen += " " + notification.GetArgument();
        mSeen.push_back(seen);
    }

    std::vector<std::string> mSeen;

private:
    OVNotificationCenter& mCenter;
    std::vector<std::string> mNames;
};

// Routes the application's file opening to the document controller, as the
// application shell does.
class ControllerTestApp : public OVTestApp
{
public:
    bool OpenDocument(const OVFileSpec& spec) override
    {
        OVTestApp::OpenDocument(spec);
        return OMDocumentController::Instance()->OpenDocument(spec.GetPath()) != nullptr;
    }
};

// Presses the panel's confirming button (QFileDialog hides its accept).
inline void AcceptPanel(QFileDialog& panel)
{
    static_cast<QDialog&>(panel).accept();
}

// The save and open panels of a test: each run takes the next answer, a
// function that works the panel as a user would; with none left the panel
// is cancelled.
class StScriptedPanels
{
public:
    using Answer = std::function<bool(QFileDialog&)>;

    StScriptedPanels()
    {
        OMSavePanel::SetRunnerForTests([this](QFileDialog& panel) { return Next(panel); });
        OMDocumentController::SetOpenPanelRunnerForTests(
            [this](QFileDialog& panel) { return Next(panel); });
    }
    ~StScriptedPanels()
    {
        OMSavePanel::SetRunnerForTests({});
        OMDocumentController::SetOpenPanelRunnerForTests({});
    }
    StScriptedPanels(const StScriptedPanels&) = delete;
    StScriptedPanels& operator=(const StScriptedPanels&) = delete;

    // The user types the path, picks the format at that place in the list
    // (none: the one offered first) and confirms.
    static Answer Choose(const std::string& path, int format = -1)
    {
        return [path, format](QFileDialog& panel) {
            if (format >= 0)
                panel.selectNameFilter(panel.nameFilters().value(format));
            panel.selectFile(QString::fromStdString(path));
            AcceptPanel(panel);
            return panel.result() == QDialog::Accepted;
        };
    }

    std::vector<Answer> mAnswers;
    // What each panel showed: its title and the proposed file name.
    std::vector<std::string> mTitles;
    std::vector<std::string> mProposedNames;
    std::vector<QStringList> mFilters;

private:
    bool Next(QFileDialog& panel)
    {
        mTitles.push_back(panel.windowTitle().toStdString());
        const QStringList selected = panel.selectedFiles();
        mProposedNames.push_back(
            selected.isEmpty() ? std::string() : selected.front().section('/', -1).toStdString());
        mFilters.push_back(panel.nameFilters());
        if (mAnswers.empty())
            return false;
        Answer answer = std::move(mAnswers.front());
        mAnswers.erase(mAnswers.begin());
        return answer(panel);
    }
};

// The services the documents use, installed for one test: real files, a
// fake dialog factory, a notification centre, the text factory and a fresh
// document controller.
class DocumentControllerTest : public DesktopFileTest
{
protected:
    void SetUp() override
    {
        DesktopFileTest::SetUp();
        mFactory = new TextDocumentFactory(mLog);
        OMDocumentFactory::SetInstance(mFactory);
        OMDocumentController::SetInstance(new OMDocumentController);
    }
    void TearDown() override
    {
        OMDocumentController::DeleteInstance();
        OMDocumentFactory::DeleteInstance();
        DesktopFileTest::TearDown();
    }

    OMDocumentController& Controller() const { return *OMDocumentController::Instance(); }
    static TextDesktopDocument& Desktop(const OMNSDocument& document)
    {
        return static_cast<TextDesktopDocument&>(*document.GetOMDocument());
    }
    static TextDocument& Text(const OMNSDocument& document) { return Desktop(document).Text(); }
    // Runs the calls the controller put off, such as deleting closed
    // documents.
    static void RunDeferred() { QApplication::processEvents(); }

    std::string MakeFile(const std::string& name, const std::string& bytes) const
    {
        const std::string path = mFolder / name;
        WriteWholeFile(path, bytes);
        return path;
    }

    DocumentTestLog mLog;
    TextDocumentFactory* mFactory = nullptr;
    StFakeDialogFactory mDialogs;
    StTestNotificationCenter mNotifications;
    NotificationRecorder mRecorder{mNotifications.Center(),
                                   {kUsageEventNotification, kActiveDocumentChangedNotification}};
    StScriptedPanels mPanels;
};
