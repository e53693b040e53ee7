/*
 * Checks how a plain text document is written as XML and read back. Some tests write the document
 * to a string and look at the root and the order of its sections; others put hand-made XML into a
 * file, open it and look at the text, the notices and the dialogs. Between them they pin down the
 * reading order, which is not the order of the file, what happens to unknown sections, and what a
 * failed save leaves on disk. Most of the hand-made files come from one helper, which closes the
 * root that its caller opened.
 */
#include "OVTextXMLDocument.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVProgressNotificationNames.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellCheckDocData.h"
#include "OVWatermarkChangedMessage.h"
#include "OVXMLDocumentFactory.h"
#include "OVXMLUserDataCollection.h"
#include "QuireDocumentNotifications.h"
#include "TextDocumentTestSupport.h"
#include "UserDataItems.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace {

// Left open on purpose: Document adds the sections and the closing tag.
const std::string kRoot = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\">";

// A root passed in replaces the whole opening, XML declaration included, and must open an "Orvane"
// element to match the closing tag added here. The tests that pass their own leave the declaration
// out, and such files open as well.
std::string Document(const std::string& sections, const std::string& root = kRoot)
{
    return root + sections + "</Orvane>";
}

// Makes a new XML document for each call, so nothing from an earlier write can carry over. EXPECT
// does not stop the function, hence the second check before the pointer is used; a failure then
// gives an empty string.
std::string Written(OVRTDocument& document)
{
    const std::unique_ptr<OVXMLDocument> xml =
        OVXMLDocumentFactory::Instance()->CreateXMLDocument(&document);
    EXPECT_TRUE(xml);
    return xml ? xml->WriteToString() : std::string();
}

using OVTextXMLDocumentTest = TextDocumentTest;

TEST_F(OVTextXMLDocumentTest, TheRootCarriesVersionTypeAndTemplate)
{
    TextDocumentPair pair(mLog);
    SetText(pair.Text(), "Hello");
    const std::string plain = Written(*pair.mDocument);
    auto root = Parsed(plain);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetNodeName(), "Orvane");
    EXPECT_EQ(root->GetAttribute("Version"), "2");
    EXPECT_EQ(root->GetAttribute("DocumentType"), "Text");
    EXPECT_EQ(root->GetAttribute("Template"), "No");
    // In this order.
    EXPECT_NE(plain.find("<Orvane Version=\"2\" DocumentType=\"Text\" Template=\"No\">"),
              std::string::npos)
        << plain;
    // Every write starts a new document: the same text twice.
    EXPECT_EQ(Written(*pair.mDocument), plain);

    // The flag is changed on the same document after it has been written, so the next write has to
    // take it up anew.
    pair.mDocument->SetSaveAsTemplate(true);
    root = Parsed(Written(*pair.mDocument));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetAttribute("Template"), "Yes");
    EXPECT_EQ(root->GetAttribute("Version"), "2");
}

TEST_F(OVTextXMLDocumentTest, TheTextPartIsWrittenInItsOrderAndAnnouncedFirst)
{
    TextDocumentPair pair(mLog);
    SetText(pair.Text(), "one\rtwo");
    // Two items of different kind, to show that each gets a section of its own at the end, not one
    // section for both.
    for (const char* note : {"<UserDocumentData Kind=\"a\"/>", "<UserDocumentData Kind=\"b\"/>"})
        pair.mDocument->GetUserData()->Add(MakeUserDataItem(*Parsed(note)));
    // Set up just before the write, so that the single notice expected below belongs to it.
    NotificationRecorder saved({kDocumentIsBeingSavedNotification}, nullptr);

    const std::string written = Written(*pair.mDocument);
    EXPECT_THAT(Sections(written),
                ElementsAre("Content", "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
                            "PageLayout", "WindowState", "TextState", "UserDocumentData",
                            "UserDocumentData"));
    EXPECT_EQ(saved.Count(kDocumentIsBeingSavedNotification), 1u);
}

TEST_F(OVTextXMLDocumentTest, OpeningShowsItsProgressBetweenTheDocumentsNotices)
{
    const std::string bytes =
        Document("<Content><Paragraph><Text>Hello</Text></Paragraph></Content>"
                 "<TextState Scaling=\"100\" Selection=\"0,0\" ShowInvisibles=\"No\"/>");
    const OVFile file = FileWith("Letter.ovx", bytes);
    NotificationRecorder notices({kDocumentIsBeingOpenedNotification,
                                  OVProgressMessages::kStopProgress,
                                  kDocumentHasFinishedOpeningNotification},
                                 nullptr);
    // Made after the recorder, yet the exact list below holds only the notices of the open: making
    // a document sends none of the three.
    TextDocumentPair pair(mLog);

    ASSERT_TRUE(pair.mDocument->OpenXMLFile(file));
    EXPECT_EQ(Text(pair), "Hello");
    EXPECT_THAT(notices.mNames,
                ElementsAre(kDocumentIsBeingOpenedNotification, OVProgressMessages::kStopProgress,
                            kDocumentHasFinishedOpeningNotification));
    EXPECT_THAT(mDialogs.Factory().mRequests, ElementsAre("CreateProgressDialog  0 0"));
    // Orvane, Content, Paragraph, Text and TextState make five, and that number is the upper end
    // of the progress range below. An element added to the file changes both.
    const int elements = Parsed(bytes)->CountElements();
    ASSERT_EQ(elements, 5);
    // The calls are indexed next, so an empty log has to end the test here. Only the first two and
    // the last are fixed; the steps between them are left open.
    ASSERT_FALSE(mDialogs.mLog.mCalls.empty());
    EXPECT_EQ(mDialogs.mLog.mCalls[0], "SetRange 0..5");
    EXPECT_EQ(mDialogs.mLog.mCalls[1], "SetText Opening Letter.ovx");
    EXPECT_EQ(mDialogs.mLog.mCalls.back(), "SetValue 100");
    EXPECT_EQ(mDialogs.mLog.mDestroyed, 1);
}

TEST_F(OVTextXMLDocumentTest, OnlyANewerVersionIsOpenedAfterAWarning)
{
    struct Case
    {
        const char* mVersion;
        std::size_t mWarnings;
    };
    // Versions up to 2, the one written today, open silently. "3abc" warns just as "3" does, so
    // letters after the digits do not hide a newer version. The file is opened in each case; the
    // warning does not refuse it.
    const Case cases[] = {{"1", 0}, {"2", 0}, {"3", 1}, {"3abc", 1}};
    for (const Case& c : cases) {
        // The dialog factory is shared by all cases, so messages of the case before would be
        // counted again.
        mDialogs.Factory().mMessages.clear();
        const OVFile file = FileWith(
            "Letter.ovx",
            Document("<Content><Paragraph><Text>Hi</Text></Paragraph></Content>",
                     std::string("<Orvane Version=\"") + c.mVersion + "\" DocumentType=\"Text\">"));
        TextDocumentPair pair(mLog);
        ASSERT_TRUE(pair.mDocument->OpenXMLFile(file)) << c.mVersion;
        EXPECT_EQ(Text(pair), "Hi") << c.mVersion;
        EXPECT_EQ(mDialogs.Factory().mMessages.size(), c.mWarnings) << c.mVersion;
    }
}

TEST_F(OVTextXMLDocumentTest, TheTemplateAttributeSaysWhetherTheDocumentCameFromStationery)
{
    // Only the exact spelling "Yes" counts; lower case and a missing attribute both mean that the
    // file is no template.
    const std::pair<std::string, bool> cases[] = {{"Template=\"Yes\"", true},
                                                  {"Template=\"yes\"", false},
                                                  {"Template=\"No\"", false},
                                                  {"", false}};
    for (const auto& [attribute, fromTemplate] : cases) {
        const OVFile file =
            FileWith("Letter.ovxt", Document("", "<Orvane Version=\"2\" DocumentType=\"Text\" " +
                                                     attribute + ">"));
        TextDocumentPair pair(mLog);
        // Starts from the opposite of the expected answer, so the test passes only if the open
        // sets the flag itself.
        pair.mDocument->SetNewDocument(!fromTemplate);
        ASSERT_TRUE(pair.mDocument->OpenXMLFile(file)) << attribute;
        EXPECT_EQ(pair.mDocument->IsNewDocument(), fromTemplate) << attribute;
    }
}

TEST_F(OVTextXMLDocumentTest, ATextReadsOnlyItsOwnSections)
{
    // The foreign sections come first and hold paragraphs of their own. A reader that searched for
    // paragraphs at any depth, or took the first "Content" it met inside another section, would
    // pick up "element" or "title" in place of "Body".
    const OVFile file = FileWith(
        "Letter.ovx",
        Document("<ElementSettings Name=\"Action\"><Paragraph><Text>element</Text></Paragraph>"
                 "</ElementSettings><TitlePage><Content><Paragraph><Text>title</Text>"
                 "</Paragraph></Content></TitlePage>"
                 "<Content><Paragraph><Text>Body</Text></Paragraph></Content>"));
    TextDocumentPair pair(mLog);
    ASSERT_TRUE(pair.mDocument->OpenXMLFile(file));
    EXPECT_EQ(Text(pair), "Body");
    // Nor are they kept to be written back.
    EXPECT_THAT(Sections(Written(*pair.mDocument)),
                ElementsAre("Content", "Watermarking", "HeaderAndFooter", "SpellCheckIgnoreLists",
                            "PageLayout", "WindowState", "TextState"));
}

TEST_F(OVTextXMLDocumentTest, EveryUserDocumentDataIsKeptInOrderAndWrittenBack)
{
    const std::string first = "<UserDocumentData Source=\"Other\"><Note a=\"1\"><Deep/>"
                              "<Value>kept</Value></Note></UserDocumentData>";
    const std::string second = "<UserDocumentData Source=\"Else\"/>";
    // The two items are separated by an unknown section and by one whose name merely begins with
    // "UserDocumentData". Neither may be counted, so the collection ends up with two items, not
    // three or four.
    const std::string bytes = Document("<Content><Paragraph><Text>x</Text></Paragraph></Content>" +
                                       first + "<Unknown/>" + "<UserDocumentDataOther/>" + second);
    TextDocumentPair pair(mLog);
    ASSERT_TRUE(pair.mDocument->OpenXMLFile(FileWith("Letter.ovx", bytes)));
    ASSERT_EQ(pair.mDocument->GetUserData()->GetCount(), 2u);

    const std::string written = Written(*pair.mDocument);
    // Compares the items whole, attributes and nested elements included, and in their order.
    EXPECT_EQ(ElementsNamed(written, "UserDocumentData"), ElementsNamed(bytes, "UserDocumentData"));
    EXPECT_THAT(
        ElementsNamed(written, "UserDocumentData"),
        ElementsAre(testing::HasSubstr("Source=\"Other\""), testing::HasSubstr("Source=\"Else\"")));
    EXPECT_TRUE(ElementsNamed(written, "Unknown").empty());
}

TEST_F(OVTextXMLDocumentTest, ControlBytesAreLeftOutSoTheFileReopens)
{
    TextDocumentPair pair(mLog);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // \x01 and the b after it would be read as one longer escape. The carriage return is a control
    // character too, but it separates paragraphs and has to survive.
    SetText(pair.Text(), "a\x01"
                         "b\x1F"
                         "c\rnext\x02");
    const OVFile file = FileAt("Controls.ovx");
    pair.mDocument->SaveToFile(file);
    // The raw file is parsed first, so a control byte left in it shows up as broken XML and not as
    // a puzzling failure to open.
    ASSERT_TRUE(Parsed(ReadWholeFile(file.GetPath())));

    TextDocumentPair reopened(mLog);
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(file));
    EXPECT_EQ(Text(reopened), "abc\rnext");
}

TEST_F(OVTextXMLDocumentTest, ADocumentThatCannotBeTurnedIntoTextIsNotSaved)
{
    TextDocumentPair pair(mLog);
    SetText(pair.Text(), "new words");
    const OVFile existing = FileWith("Letter.ovx", "the saved version");
    const OVFile fresh = FileAt("New.ovx");
    {
        // Writing fails for as long as this object lives; the inner block ends that before the
        // files are looked at.
        StUnwritableXML unwritable;
        const std::unique_ptr<OVXMLDocument> xml =
            OVXMLDocumentFactory::Instance()->CreateXMLDocument(pair.mDocument);
        EXPECT_THROW(xml->WriteToString(), OVException);
        // One save goes over a file that exists and one to a name that does not, since a failure
        // must neither damage the first nor create the second.
        EXPECT_THROW(pair.mDocument->SaveToFile(existing), OVException);
        EXPECT_THROW(pair.mDocument->SaveToFile(fresh), OVException);
    }
    EXPECT_EQ(ReadWholeFile(existing.GetPath()), "the saved version");
    EXPECT_FALSE(PathExists(fresh.GetPath()));
    // Nothing left beside them either.
    std::size_t files = 0;
    // Counts everything in the folder, so a temporary file left behind by a failed save would
    // raise the total above the one file put there at the start.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(mFolder.GetPath()))
        ++files;
    EXPECT_EQ(files, 1u);
}

// What the text held when each watermark notice went out while a document
// was read.
class WatermarkWitness : public OVObserver
{
public:
    // Keeps a reference to the text and registers at once, so the text has to outlive the witness.
    // The tests declare it after the document pair, and it is therefore destroyed first.
    explicit WatermarkWitness(OVRTText& text) : mText(text)
    {
        OVNotificationCenter::Instance()->AddObserver(this, OVWatermarkChangedMessage::kName);
    }
    ~WatermarkWitness() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    // Takes a snapshot at the moment of each notice. The three lists grow together, so the same
    // index in each belongs to the same notice, and the state of the text can be compared with
    // what was read before or after the watermark.
    void Notify(const OVNotification& notification) override
    {
        const auto* message = dynamic_cast<const OVWatermarkChangedMessage*>(notification.mMessage);
        // Ends the method on a message of another type, before the pointer is used.
        ASSERT_NE(message, nullptr);
        mTexts.push_back(message->GetWatermarkText());
        mContents.push_back(mText.GetText(OVDocumentRangeSpec(), false, false));
        mWordCounts.push_back(mText.GetSpellCheckData()->GetIgnoreWords().size());
    }

    OVRTText& mText;
    std::vector<std::string> mTexts;
    std::vector<std::string> mContents;
    std::vector<std::size_t> mWordCounts;
};

TEST_F(OVTextXMLDocumentTest, TheWatermarkIsReadAfterTheContentAndBeforeTheSpellingLists)
{
    // The sections stand in the reverse of the order in which they should be read, so the expected
    // result cannot come from following the file.
    const OVFile file =
        FileWith("Letter.ovx",
                 Document("<SpellCheckIgnoreLists><IgnoredRanges/><IgnoredWords><Word>Zed</Word>"
                          "</IgnoredWords></SpellCheckIgnoreLists>"
                          "<Watermarking Text=\"DRAFT\"/>"
                          "<Content><Paragraph><Text>Body</Text></Paragraph></Content>"));
    TextDocumentPair pair(mLog);
    WatermarkWitness witness(pair.Text());
    ASSERT_TRUE(pair.mDocument->OpenXMLFile(file));
    EXPECT_EQ(pair.Text().GetWatermark(), "DRAFT");
    // The first notice is the clearing of the old watermark and the second brings the file's own.
    // A file with no "Watermarking" section gives just the first, as the next test shows.
    EXPECT_THAT(witness.mTexts, ElementsAre("", "DRAFT"));
    EXPECT_THAT(witness.mContents, ElementsAre("Body", "Body"));
    // "Zed" is in the list once the open is over, so two counts of zero mean that both notices
    // went out before the spelling lists were read.
    EXPECT_THAT(witness.mWordCounts, ElementsAre(0u, 0u));
    EXPECT_EQ(pair.Text().GetSpellCheckData()->GetIgnoreWords(), std::set<std::string>{"Zed"});
}

TEST_F(OVTextXMLDocumentTest, AFileWithoutWatermarkOrSpellingListsClearsOnlyTheWatermark)
{
    const OVFile file =
        FileWith("Letter.ovx", Document("<Content><Paragraph><Text>Body</Text></Paragraph>"
                                        "</Content>"));
    TextDocumentPair pair(mLog);
    // The old watermark is set before the witness exists, so its notice is not recorded and the
    // single entry below comes from the open.
    pair.Text().SetWatermark("OLD", false);
    pair.Text().GetSpellCheckData()->GetIgnoreWords() = {"kept"};
    WatermarkWitness witness(pair.Text());

    ASSERT_TRUE(pair.mDocument->OpenXMLFile(file));
    EXPECT_EQ(pair.Text().GetWatermark(), "");
    EXPECT_THAT(witness.mTexts, ElementsAre(""));
    // A missing section leaves the ignored words as they were, in contrast to the watermark, which
    // is reset even when the file says nothing about it.
    EXPECT_EQ(pair.Text().GetSpellCheckData()->GetIgnoreWords(), std::set<std::string>{"kept"});
}

TEST_F(OVTextXMLDocumentTest, TheWatermarkAndTheSpellingListsAreSavedWithTheText)
{
    TextDocumentPair pair(mLog);
    SetText(pair.Text(), "Zed said alpha");
    pair.Text().SetWatermark("COPY", false);
    OVSpellCheckDocData& spelling = *pair.Text().GetSpellCheckData();
    spelling.GetIgnoreWords() = {"alpha", "Zed"};
    // 9 to 14 covers "alpha" in "Zed said alpha", the end being one past the last letter.
    spelling.GetIgnoreRanges().push_back({9, 14});
    const OVFile file = FileAt("Letter.ovx");
    pair.mDocument->SaveToFile(file);
    const std::string bytes = ReadWholeFile(file.GetPath());
    EXPECT_NE(bytes.find("<Watermarking Text=\"COPY\"/>"), std::string::npos) << bytes;

    TextDocumentPair reopened(mLog);
    ASSERT_TRUE(reopened.mDocument->OpenXMLFile(file));
    EXPECT_EQ(reopened.Text().GetWatermark(), "COPY");
    const OVSpellCheckDocData& back = *reopened.Text().GetSpellCheckData();
    EXPECT_EQ(back.GetIgnoreWords(), (std::set<std::string>{"Zed", "alpha"}));
    ASSERT_EQ(back.GetIgnoreRanges().size(), 1u);
    EXPECT_EQ(back.GetIgnoreRanges()[0], OVGenericRange<int>(9, 14));
}

} // namespace
