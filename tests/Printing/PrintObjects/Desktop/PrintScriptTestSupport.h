#pragma once

// Shared by the printing tests: scripts of real pages on the engine with the
// shipped font, a page drawer that records what it was asked to draw, and a
// print job that draws into an image per page.

#include "OMGraphicsImp.h"
#include "OVElement.h"
#include "OVGraphics.h"
#include "OVPageRangeSpec.h"
#include "OVPrintContextImp.h"
#include "OVPrintingPrefs.h"
#include "OVQuirePrinterFactory.h"
#include "OVQuirePrinterImp.h"
#include "OVQuireText.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVScriptNoteMgr.h"
#include "OVTextPosition.h"
#include "ScriptXMLTestSupport.h"

#include <QImage>
#include <QPainter>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// One page the recording drawer was asked for: the text, its page index
// there, and whether script-note markers were hidden meanwhile.
struct RecordedPrintPage
{
    const OVQuireText* mText;
    std::int32_t mPage;
    bool mNotesHidden;
};

struct PrintPageRecord
{
    std::vector<RecordedPrintPage> mPages;
    // The call (counted from 0) that throws; -1 for none.
    int mThrowAt = -1;
    const OVScriptNoteMgr* mNotes = nullptr;
};

class RecordingPagePrinter : public OVQuirePrinterImp
{
public:
    explicit RecordingPagePrinter(PrintPageRecord& record) : mRecord(record) {}
    std::int32_t PrintPage(OVQuireText* text, OVPrintContext&, std::int32_t start) override
    {
        if (static_cast<int>(mRecord.mPages.size()) == mRecord.mThrowAt) {
            mRecord.mThrowAt = -1;
            throw std::runtime_error("the page failed");
        }
        mRecord.mPages.push_back({text, text->GetPageOfOffset(OVTextPosition(start), true),
                                  mRecord.mNotes && mRecord.mNotes->GetScriptNotesHidden()});
        return 0;
    }

private:
    PrintPageRecord& mRecord;
};

class RecordingPagePrinterFactory : public OVQuirePrinterFactory
{
public:
    explicit RecordingPagePrinterFactory(PrintPageRecord& record) : mRecord(record) {}
    std::unique_ptr<OVQuirePrinterImp> CreatePrinter() override
    {
        return std::make_unique<RecordingPagePrinter>(mRecord);
    }

private:
    PrintPageRecord& mRecord;
};

// A print job drawing each page into an image of the paper at 72 dots per
// inch; it keeps every finished page and logs its calls.
class ImagePrintContext : public OVPrintContextImp
{
public:
    explicit ImagePrintContext(std::vector<std::string>& log, bool toFile = false)
        : mLog(log), mToFile(toFile)
    {}
    ~ImagePrintContext() override { mPainter.reset(); }

    bool BeginDocument(const std::string& jobName) override
    {
        mLog.push_back("BeginDocument " + jobName);
        return mBeginAnswer;
    }
    bool EndDocument() override
    {
        mLog.push_back("EndDocument");
        return true;
    }
    void BeginPage() override
    {
        mLog.push_back("BeginPage");
        mImage = QImage(mPaper.mWidth, mPaper.mHeight, QImage::Format_RGB32);
        mImage.fill(Qt::magenta);
        mPainter = std::make_unique<QPainter>(&mImage);
    }
    void EndPage() override
    {
        mLog.push_back("EndPage");
        mPainter.reset();
        mPages.push_back(mImage);
    }
    OVGraphics GetGraphics() override
    {
        return OVGraphics(
            new OMGraphicsImp(mPainter.get(), QRectF(0, 0, mPaper.mWidth, mPaper.mHeight)));
    }
    OVGenericRect<int> GetPaperSize() override { return mPaper; }
    OVGenericRect<int> GetPaperRectangle() override { return mPaper; }
    OVGenericPoint<int> GetPageOrigin() override { return mOrigin; }
    void SetPaperRect(const OVGenericRect<int>& rect) override { mPaper = rect; }
    bool IsPreviewOrFile() override { return mToFile; }

    OVGenericRect<int> mPaper = OVGenericRect<int>(0, 0, 612, 792);
    // The fake print area reads the unprintable top from y and the bottom
    // from x.
    OVGenericPoint<int> mOrigin;
    std::vector<QImage> mPages;
    bool mBeginAnswer = true;

private:
    std::vector<std::string>& mLog;
    bool mToFile;
    QImage mImage;
    std::unique_ptr<QPainter> mPainter;
};

// Scripts as the program makes them, filled to real pages.
class PrintScriptTest : public ScriptXMLTest
{
protected:
    PrintScriptTest()
    {
        OVPrintingPrefs::Instance().Clear();
        OVPrintingPrefs::Instance().SetWhichPages(0);
    }
    ~PrintScriptTest() override { OVPrintingPrefs::Instance().Clear(); }

    // A new script whose text is the paragraphs of the kinds given; action
    // lines are added first until the script has the pages asked for.
    std::unique_ptr<OVSPDocument> ScriptOfPages(int pages)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        if (script.GetElementList().GetElements().empty())
            AddStandardElements(script);
        OVSPText& text = *script.GetText();
        for (int lines = 10;; lines += 5) {
            mLines.clear();
            for (int i = 0; i < lines; ++i)
                mLines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
            SetParagraphs(script, mLines);
            const int count = text.GetPageCount(true);
            EXPECT_LE(count, pages) << "five lines made two pages more";
            if (count >= pages)
                break;
        }
        return document;
    }

    // The index of the first line on the page.
    int FirstLineOfPage(OVSPText& text, int page)
    {
        const std::int32_t start = text.GetRange(OVPageRangeSpec(page)).mStart;
        std::int32_t offset = 0;
        for (std::size_t i = 0; i < mLines.size(); ++i) {
            if (offset >= start)
                return static_cast<int>(i);
            offset += static_cast<std::int32_t>(mLines[i].second.size()) + 1;
        }
        return -1;
    }

    std::vector<std::pair<int, std::string>> mLines;
};
