#pragma once

// Shared by the XML document tests: rich-text documents on a fake platform
// half over the real engine and font, the XML format installed as the
// documents' road, real files in a temporary folder, and the written bytes
// parsed again.

#include "FileTestSupport.h"
#include "OVDocumentRangeSpec.h"
#include "OVException.h"
#include "OVFakeDocument.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVLightXML.h"
#include "OVRTDocument.h"
#include "OVRTText.h"
#include "OVXML.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "OVXercesXML.h"
#include "OVXercesXMLFactory.h"
#include "QuireTextTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StFakePrinting.h"
#include "XMLTestSupport.h"

#include <memory>
#include <string>
#include <vector>

// A fake platform half that remembers the files it was told are the
// document's own.
class SavingPlatformDocument : public OVFakePlatformDocument
{
public:
    using OVFakePlatformDocument::OVFakePlatformDocument;
    void NoteSavedFile(const OVFileSpec& spec) override { mNotedFiles.push_back(spec.GetPath()); }
    std::vector<std::string> mNotedFiles;
};

// A rich-text document on the fake platform half, which owns it.
struct TextDocumentPair
{
    explicit TextDocumentPair(OVFakeDocumentLog& log, const std::string& title = "Untitled")
        : mPlatform(new SavingPlatformDocument(log))
    {
        mPlatform->mTitle = title;
        mDocument = new OVRTDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    OVRTText& Text() const { return *mDocument->GetRTText(); }

    std::unique_ptr<SavingPlatformDocument> mPlatform;
    OVRTDocument* mDocument;
};

// Cursors whose document cannot be turned into text, as when the writer
// stops half-way: of both kinds, for reading and for writing.
template <class Cursor> class UnwritableXML : public Cursor
{
public:
    void SerializeToStream(OVOStream&) override { throw OVException("Error saving file", 0); }
};

// Installs a maker of unwritable cursors for the scope, and the real one
// again at its end.
class StUnwritableXML
{
public:
    StUnwritableXML() { OVXMLFactory::SetInstance(new Factory); }
    ~StUnwritableXML() { OVXMLFactory::SetInstance(new OVXercesXMLFactory); }
    StUnwritableXML(const StUnwritableXML&) = delete;
    StUnwritableXML& operator=(const StUnwritableXML&) = delete;

private:
    class Factory : public OVXercesXMLFactory
    {
    public:
        std::unique_ptr<OVXML> CreateXML() override
        {
            InitializeLibrary();
            return std::make_unique<UnwritableXML<OVXercesXML>>();
        }
        std::unique_ptr<OVXML> CreateWritingXML() override
        {
            InitializeLibrary();
            return std::make_unique<UnwritableXML<OVLightXML>>();
        }
    };
};

class TextDocumentTest : public QuireTextTest
{
protected:
    TextDocumentTest() { OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>()); }
    ~TextDocumentTest() override { OVXMLDocumentRoad::Install(nullptr); }

    OVFile FileAt(const std::string& name) const { return OVFile(OVFileSpec(mFolder / name)); }

    OVFile FileWith(const std::string& name, const std::string& bytes) const
    {
        WriteWholeFile(mFolder / name, bytes);
        return FileAt(name);
    }

    static std::string Text(const TextDocumentPair& pair)
    {
        return QuireTextTest::Text(pair.Text());
    }

    // Each root child of that name as a small document of its own, to
    // compare elements whole.
    static std::vector<std::string> ElementsNamed(const std::string& bytes, const std::string& name)
    {
        std::vector<std::string> elements;
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        if (!xml || !xml->GoToChild(name))
            return elements;
        do {
            elements.push_back(Serialized(*xml->Clone()));
        } while (xml->GoToNextNamedSibling(name));
        return elements;
    }

    StTemporaryFolder mFolder;
    StFakePrintFactory mPrinting;
    StFakeDialogFactory mDialogs;
    OVFakeDocumentLog mLog;
};
