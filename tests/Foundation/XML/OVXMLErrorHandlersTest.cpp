/*
 * Checks what the parse, logging and write error handlers do when Xerces reports a problem to
 * them. For the first two the tests make the exceptions themselves and call the handler methods
 * from a table; for the third a real serialiser runs into trouble with a prepared document.
 * StFakeDialogFactory records the message boxes, so a test can tell a quiet handler from a
 * reporting one. The library has to be running before an exception or a document is made.
 */
#include "OVXMLLoggingErrorHandler.h"
#include "OVXMLParseErrorHandler.h"
#include "OVXMLWriteErrorHandler.h"
#include "StFakeDialogFactory.h"
#include "XMLTestSupport.h"

#include <xercesc/dom/DOMCDATASection.hpp>
#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The library must run before its exceptions can be made.
void StartLibrary()
{
    // Called for its side effect; the cursor it returns is dropped.
    NewXML();
}

// The empty string is the public id and OVXMLStream the system id; neither appears in the messages
// expected below.
xercesc::SAXParseException Problem(const char16_t* message, int line, int column)
{
    return xercesc::SAXParseException(message, u"", u"OVXMLStream", line, column);
}

using Call = std::function<void(xercesc::ErrorHandler&, const xercesc::SAXParseException&)>;

// One kind of problem with the text expected from each handler. The dialog names the column and
// tells fatal from non-fatal, while the log gives the line alone and prints both as "error".
struct HandlerCase
{
    const char* mName;
    Call mCall;
    const char* mShown;  // by the reporting parse handler
    const char* mLogged; // by the logging handler
};

const HandlerCase kCases[] = {
    {"warning", [](auto& h, const auto& p) { h.warning(p); },
     "Warning bad thing on line 3 and column 7", "warning: parsing line 3: bad thing\n"},
    {"error", [](auto& h, const auto& p) { h.error(p); },
     "Non-Fatal Error bad thing on line 3 and column 7", "error: parsing line 3: bad thing\n"},
    {"fatal", [](auto& h, const auto& p) { h.fatalError(p); },
     "Fatal Error bad thing on line 3 and column 7", "error: parsing line 3: bad thing\n"},
};

TEST(OVXMLParseErrorHandler, ShowsEachProblemOnlyWhenReporting)
{
    StartLibrary();
    for (const HandlerCase& c : kCases) {
        // Made anew for each case, so the count of boxes starts at none.
        StFakeDialogFactory dialogs;
        OVXercesXMLErrorHandlers::OVXMLParseErrorHandler quiet(false);
        c.mCall(quiet, Problem(u"bad thing", 3, 7));
        EXPECT_TRUE(dialogs.Factory().mMessages.empty()) << c.mName;

        OVXercesXMLErrorHandlers::OVXMLParseErrorHandler reporting(true);
        c.mCall(reporting, Problem(u"bad thing", 3, 7));
        // Ends the test when no box was recorded, since the next line takes the first one.
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u) << c.mName;
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
        EXPECT_EQ(box.mMessage, c.mShown);
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, 0);
        EXPECT_EQ(box.mType.GetKind(), OVDialogType::kNoKind);
        EXPECT_EQ(box.mParent, nullptr);
        EXPECT_EQ(box.mFirstTitle, "");
        EXPECT_EQ(box.mSecondTitle, "");
    }
}

TEST(OVXMLLoggingErrorHandler, PrintsEachProblemAndRemembersIt)
{
    StartLibrary();
    for (const HandlerCase& c : kCases) {
        OVXercesXMLErrorHandlers::OVXMLLoggingErrorHandler handler;
        EXPECT_FALSE(handler.HasSeenError());
        // Captures standard output until GetCapturedStdout collects it, so just the handler's own
        // line is compared.
        testing::internal::CaptureStdout();
        c.mCall(handler, Problem(u"bad thing", 3, 7));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.mLogged) << c.mName;
        // A warning counts as an error seen, too.
        EXPECT_TRUE(handler.HasSeenError()) << c.mName;
        handler.resetErrors();
        // resetErrors does not clear the memory: a problem stays known for the life of the
        // handler.
        EXPECT_TRUE(handler.HasSeenError()) << c.mName;
    }
}

// Serialises through the handler either a document the writer cannot finish
// (its encoding cannot spell the root's name) or one it finishes with a
// warning (a CDATA section that must be split); answers what the writer
// answered.
bool Write(OVXercesXMLErrorHandlers::OVXMLWriteErrorHandler& handler, bool finishable)
{
    using namespace xercesc;
    StartLibrary();
    DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"Core");
    DOMDocument* document =
        implementation->createDocument(nullptr, finishable ? u"r" : u"r\u00E9sum\u00E9", nullptr);
    // The text contains the end mark of a CDATA section, so it cannot be written as one section.
    // An accented letter in the root's name is worse: US-ASCII lacks it, and a name cannot hold a
    // character reference.
    document->getDocumentElement()->appendChild(document->createCDATASection(u"a]]>b"));
    DOMLSSerializer* writer = implementation->createLSSerializer();
    // The writer gets the address alone, so the handler stays the caller's and must live until the
    // write is done.
    writer->getDomConfig()->setParameter(XMLUni::fgDOMErrorHandler, &handler);
    DOMLSOutput* output = implementation->createLSOutput();
    output->setEncoding(u"US-ASCII");
    MemBufFormatTarget target;
    output->setByteStream(&target);
    const bool written = writer->write(document, output);
    // Xerces objects are given back with release, not delete; the output goes while the target it
    // points to still exists.
    output->release();
    writer->release();
    document->release();
    return written;
}

TEST(OVXMLWriteErrorHandler, StopsAtAFatalProblemAndShowsItOnlyWhenReporting)
{
    StFakeDialogFactory dialogs;
    OVXercesXMLErrorHandlers::OVXMLWriteErrorHandler quiet(false);
    EXPECT_FALSE(Write(quiet, false));
    EXPECT_TRUE(dialogs.Factory().mMessages.empty());

    OVXercesXMLErrorHandlers::OVXMLWriteErrorHandler reporting(true);
    EXPECT_FALSE(Write(reporting, false));
    // Both handlers share one dialog factory, so a single box also shows that the quiet one added
    // none.
    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
    // Finding the prefix at position 0 means the message starts with it. The rest is the library's
    // wording, so the test asks only that there is some.
    EXPECT_EQ(box.mMessage.rfind("Error saving file ", 0), 0u) << box.mMessage;
    EXPECT_GT(box.mMessage.size(), std::string("Error saving file ").size());
    EXPECT_EQ(box.mButtonSet, 0);
    EXPECT_EQ(box.mType.GetKind(), OVDialogType::kNoKind);
}

TEST(OVXMLWriteErrorHandler, LetsTheWriterGoOnAfterAWarning)
{
    StFakeDialogFactory dialogs;
    OVXercesXMLErrorHandlers::OVXMLWriteErrorHandler reporting(true);
    // The same dialog appears as for a fatal problem, yet the write succeeds.
    EXPECT_TRUE(Write(reporting, true));
    ASSERT_EQ(dialogs.Factory().mMessages.size(), 1u);
    EXPECT_EQ(dialogs.Factory().mMessages[0].rfind("Error saving file ", 0), 0u);
}

} // namespace
