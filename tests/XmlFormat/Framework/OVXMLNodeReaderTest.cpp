/*
 * Checks the order in which the base reader and writer of XML nodes visit elements and move the
 * shared cursor. RecordingFactory makes a recording reader for each "Item" and leaves other
 * elements to OVXMLText, while ReadRoot starts the walk below the root. A further test counts
 * progress messages, whose tick count carries on from one document to the next. The writer test
 * shows when an element is made and when the cursor leaves it.
 */
#include "OVXMLNodeReader.h"

#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVNullXMLNodeReader.h"
#include "OVObserver.h"
#include "OVXML.h"
#include "OVXMLNodeWriter.h"
#include "OVXMLText.h"
#include "StTestNotificationCenter.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps every step of every "Item" it reads, by the item's "id".
class RecordingReader : public OVXMLNodeReader
{
public:
    RecordingReader(OVXMLText* factory, OVXML* xml, std::vector<std::string>& log)
        : OVXMLNodeReader(factory, xml), mLog(log)
    {}

protected:
    // Has to run before the other two steps, which put mId in front of their entries; otherwise
    // the log would show an empty id.
    void ReadAttributes() override { mId = GetXML().GetAttribute("id"); }
    void ReadContent() override { mLog.push_back(mId + ":content"); }
    void Apply() override { mLog.push_back(mId + ":apply"); }

private:
    // Refers to the factory's list, so nested readers add to one log in the order they run. The
    // factory has to outlive its readers.
    std::vector<std::string>& mLog;
    std::string mId;
};

class RecordingFactory : public OVXMLText
{
public:
    explicit RecordingFactory(OVXML* xml) : OVXMLText(xml, nullptr) {}

    std::unique_ptr<OVXMLNodeReader> CreateReader() override
    {
        // The choice depends on the element the cursor is on at this moment, so the factory has to
        // share the XML object with the readers.
        if (GetXML().GetNodeName() == "Item")
            return std::make_unique<RecordingReader>(this, &GetXML(), mLog);
        return OVXMLText::CreateReader();
    }

    std::vector<std::string> mLog;
};

class ProgressCounter : public OVObserver
{
public:
    ProgressCounter()
    {
        // Registers with the centre that is current at this moment, so a test that wants its own
        // centre has to make that first.
        OVNotificationCenter::Instance()->AddObserver(this, "Increment Progress", nullptr);
    }
    ~ProgressCounter() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        // Messages of another type give null here and are passed over, so mAmounts holds
        // increments alone.
        if (const auto* increment =
                dynamic_cast<const OVProgressMessages::OVIncrementProgressMessage*>(
                    notification.mMessage))
            mAmounts.push_back(increment->GetAmount());
    }
    std::vector<int> mAmounts;
};

void ReadRoot(OVXML& xml, OVXMLText& factory)
{
    OVNullXMLNodeReader(&factory, &xml).Read();
}

TEST(OVXMLNodeReaderTest, AnElementIsReadBeforeItsChildrenAndTheCursorComesBack)
{
    auto xml = Parsed("<Root><Item id=\"a\"><Item id=\"b\"/>text<!-- note --><Item id=\"c\"/>"
                      "</Item><Item id=\"d\"/></Root>");
    ASSERT_NE(xml, nullptr);
    RecordingFactory factory(xml.get());
    ReadRoot(*xml, factory);
    // An item completes its content and apply steps before its first child begins, so "a" is done
    // before "b" and "c". The text and the comment between those two leave no entry and do not
    // stop the walk.
    EXPECT_EQ(factory.mLog,
              (std::vector<std::string>{"a:content", "a:apply", "b:content", "b:apply", "c:content",
                                        "c:apply", "d:content", "d:apply"}));
    EXPECT_EQ(xml->GetNodeName(), "Root");
}

TEST(OVXMLNodeReaderTest, UnknownWrappersAndWhitespaceChangeNothing)
{
    auto plain = Parsed("<Root><Item id=\"a\"/><Item id=\"b\"/></Root>");
    auto wrapped = Parsed("<Root>\n  <Unknown>\n    <Item id=\"a\"/>\n  </Unknown>\n"
                          "  <Item id=\"b\"/>\n</Root>\n");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(wrapped, nullptr);
    RecordingFactory first(plain.get());
    RecordingFactory second(wrapped.get());
    ReadRoot(*plain, first);
    ReadRoot(*wrapped, second);
    // An unknown element is passed through and its children are still read, so the "a" inside it
    // is logged as if it stood directly under the root.
    EXPECT_EQ(first.mLog, second.mLog);
    EXPECT_EQ(second.mLog.size(), 4u);
}

TEST(OVXMLNodeReaderTest, ProgressCountsAcrossDocumentsAndSkipsNullReaders)
{
    StTestNotificationCenter centre;
    ProgressCounter counter;
    std::string items;
    for (int i = 0; i < 15; ++i)
        items += "<Item id=\"" + std::to_string(i) + "\"><Other/></Item>";
    auto first = Parsed("<Root>" + items + "</Root>");
    auto second = Parsed("<Root>" + items + "</Root>");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // The count is static and may have been moved on by earlier tests, so the checks below look at
    // differences from this value.
    const std::int64_t before = OVXMLNodeReader::GetTickCount();
    RecordingFactory one(first.get());
    ReadRoot(*first, one);
    // Only the fifteen items counted, not the root or the "Other" elements.
    EXPECT_EQ(OVXMLNodeReader::GetTickCount(), before + 15);
    RecordingFactory two(second.get());
    ReadRoot(*second, two);
    EXPECT_EQ(OVXMLNodeReader::GetTickCount(), before + 30);
    // One post per multiple of 20 passed, each by 20, whatever the count was
    // when the first document began.
    const std::int64_t posts = (before + 30) / 20 - before / 20;
    EXPECT_EQ(counter.mAmounts, std::vector<int>(static_cast<std::size_t>(posts), 20));
}

class NamedWriter : public OVXMLNodeWriter
{
public:
    NamedWriter(OVXML* xml, const std::string& name, bool child)
        : OVXMLNodeWriter(xml, name), mChild(child)
    {}
    void Write() override
    {
        // The child is made with false, so the nesting ends after one level. Its destructor runs
        // at the closing brace and moves the cursor back up; without that, "Done" would be set on
        // the child once more and not on this element.
        if (mChild) {
            NamedWriter child(&GetXML(), "Child", false);
            child.Write();
        }
        // After the child: the writer's own element is current again.
        GetXML().SetAttribute("Done", "Yes");
    }

private:
    bool mChild;
};

TEST(OVXMLNodeWriterTest, TheElementIsMadeAtOnceAndTheCursorReturnsToTheParent)
{
    auto xml = NewXML();
    xml->CreateDocument("Root");
    {
        // Write is never called, yet "<Empty/>" is expected, so the constructor makes the element.
        // The destructor has to return to the root, or "Parent" would be nested inside it and
        // "Empty" would no longer be an empty tag.
        NamedWriter unwritten(xml.get(), "Empty", false);
    }
    {
        NamedWriter parent(xml.get(), "Parent", true);
        parent.Write();
    }
    EXPECT_EQ(xml->GetNodeName(), "Root");
    const std::string text = Serialized(*xml);
    EXPECT_NE(text.find("<Empty/>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Parent Done=\"Yes\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<Child Done=\"Yes\"/>"), std::string::npos) << text;
}

} // namespace
