#pragma once

// Shared by the document tests: rich-text documents on a fake platform half
// over the real engine and font, real files in a temporary folder, and a
// stand-in for the XML format above the model, installed through its road.

#include "FileTestSupport.h"
#include "OVDocumentHeader.h"
#include "OVDocumentRangeSpec.h"
#include "OVFakeDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVQuireDocument.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVRTDocument.h"
#include "OVRTDocumentHandoffs.h"
#include "OVRTText.h"
#include "OVSaveAsFormatImp.h"
#include "OVXMLDocumentRoad.h"
#include "QuireTextTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StFakePrinting.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// A header with the type and versions of the test's choosing.
class VersionedHeader : public OVDocumentHeader
{
public:
    VersionedHeader(std::int32_t type, std::int32_t highest, std::int32_t lowest)
        : OVDocumentHeader(false), mType(type), mHighest(highest), mLowest(lowest)
    {}
    void SetDefaults() override { SetValues("Orvane", mType, mHighest, mLowest); }

private:
    std::int32_t mType;
    std::int32_t mHighest;
    std::int32_t mLowest;
};

// The stand-in's format in the save panel.
class TestXMLFormat : public OVSaveAsFormatImp
{
public:
    std::string GetExtension() const override { return "ovx"; }
    std::string GetDescription() const override { return "Orvane Document"; }
    void Save(OVDocument* document, const OVFileSpec& file, bool copyOnly) override
    {
        static_cast<OVQuireDocument*>(document)->SaveToFile(
            OVFile(file),
            copyOnly ? OVQuireDocument::SaveTarget::kCopy : OVQuireDocument::SaveTarget::kOwnFile);
    }
};

// The XML format as far as the documents see it, over a small file form of
// its own: "VERSION <n>\n" and the text's bytes. What it was asked goes to
// mCalls; the names it posts and reads go through the notification centre
// like the real format's.
class TestXMLRoad : public OVXMLDocumentRoad
{
public:
    class Document : public XMLDocument
    {
    public:
        Document(TestXMLRoad& road, int version, std::string body)
            : mRoad(road), mVersion(version), mBody(std::move(body))
        {}
        int GetVersion() override { return mVersion; }
        int GetWrittenVersion() const override { return 2; }
        bool IsTemplate() const override { return false; }
        void ReadDocument(OVQuireDocument* document, const std::string& name) override
        {
            mRoad.mCalls.push_back("ReadDocument " + name);
            if (mRoad.mFailReading)
                throw std::runtime_error("a section reader failed");
            document->GetMultiPageText()->ReplaceText(mBody, OVDocumentRangeSpec(), false, false);
            OVNotificationCenter::Instance()->Post("Stop Progress");
        }

    private:
        TestXMLRoad& mRoad;
        int mVersion;
        std::string mBody;
    };

    std::unique_ptr<XMLDocument> OpenFile(const OVFile& file) override
    {
        mCalls.push_back("OpenFile " + file.GetName());
        return Parse(ReadWholeFile(file.GetPath()));
    }
    std::unique_ptr<XMLDocument> OpenString(const std::string& text) override
    {
        return Parse(text);
    }
    std::string WriteToString(OVQuireDocument& document) override
    {
        mCalls.push_back("WriteToString");
        if (mFailWriting)
            throw std::runtime_error("a section writer failed");
        if (mWriteNothing)
            return std::string();
        return "VERSION 2\n" +
               document.GetMultiPageText()->GetText(OVDocumentRangeSpec(), false, false);
    }
    OVSaveAsFormat CreateFormat() const override { return OVSaveAsFormat(new TestXMLFormat); }

    static std::string FileWith(int version, const std::string& body)
    {
        return "VERSION " + std::to_string(version) + "\n" + body;
    }

    std::vector<std::string> mCalls;
    bool mFailReading = false;
    bool mFailWriting = false;
    bool mWriteNothing = false;

private:
    std::unique_ptr<XMLDocument> Parse(const std::string& bytes)
    {
        const std::string::size_type line = bytes.find('\n');
        if (bytes.rfind("VERSION ", 0) != 0 || line == std::string::npos)
            return nullptr;
        return std::make_unique<Document>(*this, std::stoi(bytes.substr(8, line - 8)),
                                          bytes.substr(line + 1));
    }
};

// Installs a stand-in road for the scope (or none) and takes every hand-off
// back at its end.
class StXMLRoad
{
public:
    explicit StXMLRoad(bool install = true)
    {
        if (install) {
            auto road = std::make_unique<TestXMLRoad>();
            mRoad = road.get();
            OVXMLDocumentRoad::Install(std::move(road));
        } else {
            OVXMLDocumentRoad::Install(nullptr);
        }
    }
    ~StXMLRoad()
    {
        OVXMLDocumentRoad::Install(nullptr);
        OVQuireDocumentHandoffs::RemoveAll();
        OVRTDocumentHandoffs::RemoveAll();
    }
    StXMLRoad(const StXMLRoad&) = delete;
    StXMLRoad& operator=(const StXMLRoad&) = delete;

    TestXMLRoad& operator*() const { return *mRoad; }
    TestXMLRoad* operator->() const { return mRoad; }

private:
    TestXMLRoad* mRoad = nullptr;
};

// A platform half whose file can be made one of an online project.
class TestPlatformDocument : public OVFakePlatformDocument
{
public:
    using OVFakePlatformDocument::OVFakePlatformDocument;
    bool IsOnlineProjectFile() const override { return mOnline; }
    bool mOnline = false;
};

// A rich-text document on the fake platform half, which owns it.
struct RTDocumentPair
{
    explicit RTDocumentPair(OVFakeDocumentLog& log, const std::string& title = "My Script.ovx")
        : mPlatform(new TestPlatformDocument(log))
    {
        mPlatform->mTitle = title;
        mDocument = new OVRTDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    OVRTText& Text() const { return *mDocument->GetRTText(); }

    std::unique_ptr<TestPlatformDocument> mPlatform;
    OVRTDocument* mDocument;
};

class DocumentTest : public QuireTextTest
{
protected:
    // The text, with a return after every line.
    static std::string Lines(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "Line " + std::to_string(i) + "\r";
        return text;
    }

    // Fills the text with lines until it has exactly the pages asked for:
    // ten lines never make two pages more.
    static void FillPages(OVRTText& text, int pages)
    {
        for (int lines = 10;; lines += 10) {
            SetText(text, Lines(lines));
            if (text.GetPageCount(true) >= pages)
                return;
        }
    }

    StTemporaryFolder mFolder;
    StFakePrintFactory mPrinting;
    StFakeDialogFactory mDialogs;
    OVFakeDocumentLog mLog;
};
