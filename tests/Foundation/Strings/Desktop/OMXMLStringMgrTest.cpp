/*
 * Checks how texts are looked up by name or number in the property lists of a bundle. The fixture
 * makes a temporary folder the main bundle; a test writes its tables there and then installs a
 * string manager and a resource factory. OVStringResource goes through both, Lookup through the
 * manager alone. The ReadTable tests skip all this and turn bytes straight into a dictionary or a
 * null pointer, and the tests at the end, built only if a resources folder is defined, examine the
 * shipped tables. Bundle path, manager and factory are global, so TearDown resets them after each
 * fixture test.
 */
#include "FileTestSupport.h"

#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OMStringResourceFactory.h"
#include "OMXMLStringMgr.h"
#include "OVStringResource.h"
#include "OVStringResourceFactory.h"
#include "OVXMLStringMgr.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The DOCTYPE affects how undeclared entities are treated, so cases that need the plain parse
// error build their document without this header.
const char kHeader[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                       "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// A property list of the dictionary body, as Apple writes it.
std::string Plist(const std::string& body)
{
    return std::string(kHeader) + "<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// Nothing is escaped here, which lets a test pass references such as &secret; through; a literal
// ampersand has to be given as &amp;.
std::string Entry(const std::string& key, const std::string& text)
{
    return "\t<key>" + key + "</key>\n\t<string>" + text + "</string>\n";
}

// Gives a null pointer when the bytes are refused as a table; otherwise the caller owns the
// dictionary.
std::unique_ptr<OMCDictionary> Read(const std::string& bytes)
{
    return OMXMLStringMgr::ReadTable(QByteArray::fromStdString(bytes));
}

} // namespace

// A temporary bundle; the manager and the factory are installed over it
// once its tables are written.
class OMXMLStringMgrTest : public testing::Test
{
protected:
    void SetUp() override { OMCBundle::SetMainBundlePath(mBundle.GetPath()); }
    void TearDown() override
    {
        // Also runs after OMCorePlatform::Remove has cleared both instances, so the two calls have
        // to cope with nothing to delete.
        OVStringResourceFactory::DeleteInstance();
        OVXMLStringMgr::DeleteInstance();
        // The folder object is destroyed after TearDown, so the global path must not go on naming
        // it.
        OMCBundle::SetMainBundlePath(std::string());
    }

    void WriteTable(const std::string& name, const std::string& bytes)
    {
        WriteWholeFile(mBundle / name, bytes);
    }
    // Call it once the tables are written. The instances are handed over as plain pointers, and
    // TearDown has them deleted.
    void Install()
    {
        OVXMLStringMgr::SetInstance(new OMXMLStringMgr);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    }
    // Needs an installed manager, as Instance gives a null pointer without one.
    std::string Lookup(const char* key) { return OVXMLStringMgr::Instance()->GetString(key); }

    StTemporaryFolder mBundle;
};

TEST_F(OMXMLStringMgrTest, EmptyTextLetsTheNextTableAnswer)
{
    // A.plist comes first and has the key, but an empty text counts as no answer, so the search
    // goes on to B.plist.
    WriteTable("A.plist", Plist(Entry("7", "")));
    WriteTable("B.plist", Plist(Entry("7", "Hello")));
    Install();
    EXPECT_EQ(OVStringResource(7).GetString(), "Hello");
}

TEST_F(OMXMLStringMgrTest, FirstTableInNameOrderWins)
{
    // Written in the other order: the folder's listing order must not matter.
    WriteTable("b.plist", Plist(Entry("kNoneStr", "Second")));
    WriteTable("a.plist", Plist(Entry("kNoneStr", "First")));
    Install();
    EXPECT_EQ(Lookup("kNoneStr"), "First");
}

TEST_F(OMXMLStringMgrTest, NumbersLookUpTheirDecimalText)
{
    // The sign is part of the key, so -5 and 5 are separate entries, and 0 is looked up like any
    // other number. The %d has to come back as it stands, since the lookup does no formatting.
    WriteTable("Strings.plist", Plist(Entry("-5", "Minus five") + Entry("5", "Five") +
                                      Entry("0", "Zero") + Entry("65032", "%d documents")));
    Install();
    EXPECT_EQ(OVStringResource(-5).GetString(), "Minus five");
    EXPECT_EQ(OVStringResource(5).GetString(), "Five");
    EXPECT_EQ(OVStringResource(0).GetString(), "Zero");
    EXPECT_EQ(OVStringResource(65032).GetString(), "%d documents");
    // GetStringForID is reached through the concrete manager, which Install has put in place, so
    // the cast succeeds.
    EXPECT_EQ(dynamic_cast<OMXMLStringMgr*>(OVXMLStringMgr::Instance())->GetStringForID(-5),
              "Minus five");
}

TEST_F(OMXMLStringMgrTest, MissingKeyOrNoTablesGiveEmptyText)
{
    // Installed over an empty folder: having no tables at all is not an error.
    Install();
    EXPECT_EQ(Lookup("kNoneStr"), "");
    EXPECT_EQ(OVStringResource(7).GetString(), "");

    WriteTable("Strings.plist", Plist(Entry("kNoneStr", "None")));
    // Installs a new manager now that a table exists, in place of the one made over the empty
    // folder.
    Install();
    EXPECT_EQ(Lookup("kNoneStr"), "None");
    EXPECT_EQ(Lookup("kMissingStr"), "");
    EXPECT_EQ(Lookup(""), "");
}

TEST_F(OMXMLStringMgrTest, LongAccentedTextConvertsWhole)
{
    // Two spellings of the same 200 letters, 400 bytes composed and 600 decomposed. Both have to
    // shrink to 200 bytes of 0x8E, so neither the length nor the combining accents may cut the
    // text short.
    std::string composed;
    std::string decomposed;
    for (int i = 0; i < 200; ++i) {
        composed += "\xC3\xA9";    // U+00E9
        decomposed += "e\xCC\x81"; // e + U+0301
    }
    WriteTable("Strings.plist", Plist(Entry("1", composed) + Entry("2", decomposed) +
                                      Entry("3", "A\xE4\xB8\xADZ"))); // U+4E2D
    Install();
    const std::string expected(200, '\x8E');
    EXPECT_EQ(OVStringResource(1).GetString(), expected);
    EXPECT_EQ(OVStringResource(2).GetString(), expected);
    // A character Mac OS Roman lacks stands as "?", the rest stays.
    EXPECT_EQ(OVStringResource(3).GetString(), "A?Z");
}

TEST_F(OMXMLStringMgrTest, MacRomanKeysFindTheirTexts)
{
    WriteTable("Strings.plist", Plist(Entry("Caf\xC3\xA9", "\xE2\x80\x9CQuoted\xE2\x80\x9D")));
    Install();
    // The key is given in Mac OS Roman and the table is UTF-8: 0x8E has to match the bytes C3 A9,
    // and the curly quotes come back as 0xD2 and 0xD3.
    EXPECT_EQ(Lookup("Caf\x8E"), "\xD2Quoted\xD3");
}

TEST_F(OMXMLStringMgrTest, UnusableTablesAreSkipped)
{
    // Each holds 7 before it goes wrong, so a partly kept table would show.
    WriteTable("1.plist", Plist(Entry("7", "Broken")) + "<dict>");
    // Well formed, but the top value is an array, so this one is refused for its shape and not for
    // its syntax.
    WriteTable("2.plist", std::string(kHeader) +
                              "<plist version=\"1.0\">\n<array>\n<string>7</string>\n"
                              "<string>Array</string>\n</array>\n</plist>\n");
    const std::string whole = Plist(Entry("7", "Cut short"));
    // The last 12 characters are the line with the closing plist tag, the line end before it and
    // two characters of the closing dict tag. The text therefore stops at </dic, after the entry
    // for 7 is complete.
    WriteTable("3.plist", whole.substr(0, whole.size() - 12));
    WriteTable("4.plist", "");
    WriteTable("5.plist", Plist(Entry("7", "Good")));
    // Key 8 stands only in a file without the .plist ending, so it must not be found.
    WriteTable("6.txt", Plist(Entry("8", "Not a table")));
    Install();
    // Four tables sort before 5.plist, so Good can answer only if each of them was passed over.
    EXPECT_EQ(OVStringResource(7).GetString(), "Good");
    EXPECT_EQ(OVStringResource(8).GetString(), "");
}

TEST_F(OMXMLStringMgrTest, ExternalEntitiesAreNeverRead)
{
    // The file really exists, so an entity that was followed would bring Secret into the answer
    // and not fail unnoticed for want of a file.
    WriteWholeFile(mBundle / "secret.txt", "Secret");
    const std::string secretUrl = "file://" + (mBundle / "secret.txt");
    WriteTable("1.plist", "<?xml version=\"1.0\"?>\n<!DOCTYPE plist [<!ENTITY secret SYSTEM \"" +
                              secretUrl + "\">]>\n<plist><dict>" + Entry("7", "&secret;") +
                              "</dict></plist>\n");
    // Not declared here, only perhaps in the external DTD: left unresolved.
    WriteTable("2.plist", Plist(Entry("7", "&secret;")));
    // Sorts last, so Safe answers only if neither table before it gave a text for 7.
    WriteTable("3.plist", Plist(Entry("7", "Safe")));
    Install();
    EXPECT_EQ(OVStringResource(7).GetString(), "Safe");
}

TEST_F(OMXMLStringMgrTest, CorePlatformInstallsTheTables)
{
    WriteTable("Strings.plist", Plist(Entry("7", "Installed")));
    OMCorePlatform::Install();
    // The text is fetched before Remove, as afterwards neither the factory nor the manager is
    // there to answer.
    const std::string text = OVStringResource(7).GetString();
    OMCorePlatform::Remove();
    EXPECT_EQ(text, "Installed");
    EXPECT_EQ(OVXMLStringMgr::Instance(), nullptr);
    EXPECT_EQ(OVStringResourceFactory::Instance(), nullptr);
}

namespace {

// Answers every key, but is not the bundle's manager.
class FakeStringMgr : public OVXMLStringMgr
{
public:
    std::string GetString(const OVXMLStringKey&) const override { return "Fake"; }
};

} // namespace

TEST_F(OMXMLStringMgrTest, NumberedTextsNeedTheBundleManager)
{
    // Installs the factory alone, so the first lookup finds no manager and must give empty text
    // without using a null pointer.
    OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    EXPECT_EQ(OVStringResource(7).GetString(), "") << "no manager";
    OVXMLStringMgr::SetInstance(new FakeStringMgr);
    // Fake would come back if the factory accepted any OVXMLStringMgr; numbered lookups need an
    // OMXMLStringMgr and otherwise give empty text.
    EXPECT_EQ(OVStringResource(7).GetString(), "");
}

TEST(OMXMLStringMgrReadTable, KeepsTheStringsOfATopLevelDictionary)
{
    const std::unique_ptr<OMCDictionary> table =
        Read(Plist("<!-- note -->\n" + Entry("Plain", "  padded\ttext \n") +
                   Entry("Escaped", "a &amp; b &lt;c&gt; &#x2014; &quot;d&quot;") +
                   "<key>Data</key><string><![CDATA[<raw> & more]]></string>\n" +
                   Entry("Empty", "") + "<key>Self</key><string/>\n" +
                   "<key>Count</key><integer>3</integer>\n"
                   "<key>Flag</key><true/>\n"
                   "<key>Nested</key><dict>" +
                   Entry("Inner", "hidden") +
                   "</dict>\n"
                   "<key>List</key><array><string>x</string></array>\n" +
                   Entry("Dup", "one") + Entry("Dup", "two")));
    ASSERT_NE(table, nullptr);
    // Blanks, tab and line end are part of the text and are not trimmed.
    EXPECT_EQ(table->GetString("Plain"), "  padded\ttext \n");
    // Entities and character references are resolved before the conversion: &#x2014; is the em
    // dash, which is 0xD1 in Mac OS Roman.
    EXPECT_EQ(table->GetString("Escaped"), "a & b <c> \xD1 \"d\"");
    EXPECT_EQ(table->GetString("Data"), "<raw> & more");
    // Presence is checked apart from the text, to tell an empty string that was kept from an entry
    // that was dropped.
    ASSERT_NE(table->GetValue("Empty"), nullptr);
    EXPECT_EQ(table->GetString("Empty"), "");
    ASSERT_NE(table->GetValue("Self"), nullptr);
    // Values that are not strings are left out, and so is what they hold.
    EXPECT_EQ(table->GetValue("Count"), nullptr);
    EXPECT_EQ(table->GetValue("Flag"), nullptr);
    EXPECT_EQ(table->GetValue("Nested"), nullptr);
    EXPECT_EQ(table->GetValue("Inner"), nullptr);
    EXPECT_EQ(table->GetValue("List"), nullptr);
    // A later entry replaces an earlier one with the same key.
    EXPECT_EQ(table->GetString("Dup"), "two");
}

TEST(OMXMLStringMgrReadTable, AcceptsADictionaryWithoutWrapper)
{
    // Here dict is the root itself, with neither a plist element nor an XML declaration.
    const std::unique_ptr<OMCDictionary> table = Read("<dict>" + Entry("k", "v") + "</dict>");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetString("k"), "v");
    ASSERT_NE(Read(Plist("")), nullptr) << "an empty dictionary is a table";
}

TEST(OMXMLStringMgrReadTable, RefusesWhatIsNoDictionaryOfTexts)
{
    // Pairs of a label for the failure message and the bytes. Several put a valid entry beside the
    // flaw, so a reader that returned what it had gathered so far would be caught.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty file", ""},
        {"not XML", "kNoneStr = None;"},
        {"array at the top", "<plist><array><string>a</string></array></plist>"},
        {"string at the top", "<plist><string>a</string></plist>"},
        {"empty plist", "<plist></plist>"},
        {"two values in plist", "<plist><dict/><dict/></plist>"},
        {"unknown root", "<root><dict/></root>"},
        {"unclosed", "<plist><dict>" + Entry("k", "v")},
        {"mismatched tags", "<plist><dict><key>k</key><string>v</key></dict></plist>"},
        {"key without value", "<plist><dict><key>k</key></dict></plist>"},
        {"value without key", "<plist><dict><string>v</string></dict></plist>"},
        {"two keys", "<plist><dict><key>a</key><key>b</key><string>v</string></dict></plist>"},
        {"unknown value", "<plist><dict><key>k</key><text>v</text></dict></plist>"},
        {"element in a string", "<plist><dict><key>k</key><string>a<b/></string></dict></plist>"},
        {"element in a key", "<plist><dict><key>k<b/></key><string>v</string></dict></plist>"},
        {"text in the dictionary", "<plist><dict>stray" + Entry("k", "v") + "</dict></plist>"},
        {"text after the dictionary", "<plist><dict/>stray</plist>"},
        {"internal entity", "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict>" +
                                Entry("k", "&e;") + "</dict></plist>"},
        {"undeclared entity", "<plist><dict>" + Entry("k", "&e;") + "</dict></plist>"},
        // With an external DTD the reference is not an error, only unresolved.
        {"entity of the external DTD", Plist(Entry("k", "&e;"))},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_EQ(Read(bytes), nullptr) << name;
}

#ifdef ORVANE_SHIPPED_RESOURCES_DIR

TEST_F(OMXMLStringMgrTest, ShippedTablesHoldEveryKnownText)
{
    // Takes the place of the temporary folder that SetUp chose; TearDown clears this path as well.
    OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
    Install();
    EXPECT_EQ(Lookup("kNoneStr"), "None");
    for (int id : {65009, 65010, 65011, 65022, 65023, 65026, 65028, 65031, 65032, 65033})
        EXPECT_FALSE(OVStringResource(id).GetString().empty()) << id;

    // Formatted with one integer, so no other conversion may appear.
    const std::string several = OVStringResource(65032).GetString();
    const std::size_t count = several.find("%d");
    ASSERT_NE(count, std::string::npos);
    // Looks from just past the percent sign found above, so any later one fails the test, even a
    // doubled %%.
    EXPECT_EQ(several.find('%', count + 1), std::string::npos);
    // Follows the file name directly.
    EXPECT_EQ(OVStringResource(65033).GetString().front(), ' ');
}

// A key given twice in one dictionary leaves only its last text: the earlier
// one is dead, and an edit there changes nothing the writer sees.
TEST(OMXMLStringMgrShippedTables, NoDictionaryGivesAKeyTwice)
{
    // Counts the files, because an empty or wrong folder would otherwise pass without a single
    // check.
    int tables = 0;
    QDirIterator files(QStringLiteral(ORVANE_SHIPPED_RESOURCES_DIR), {QStringLiteral("*.plist")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        ++tables;
        // Uses Qt's reader and not ReadTable, which keeps only the last of two equal keys and
        // would hide the repetition.
        QXmlStreamReader reader(&file);
        // The keys of each open dictionary, the innermost last.
        std::vector<std::set<QString>> open;
        // Each opening dict adds a set and each closing one drops it, so a nested dictionary may
        // use a key of the dictionary around it, and its own keys are forgotten when it ends.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && reader.name() == QStringLiteral("dict"))
                open.emplace_back();
            else if (reader.isEndElement() && reader.name() == QStringLiteral("dict"))
                open.pop_back();
            else if (reader.isStartElement() && reader.name() == QStringLiteral("key") &&
                     !open.empty()) {
                // Reads on to the closing key tag, so the next readNext continues behind it. The
                // insertion below then reports false if the innermost dictionary already had this
                // key.
                const QString key = reader.readElementText();
                EXPECT_TRUE(open.back().insert(key).second)
                    << path.toStdString() << ": " << key.toStdString() << " at line "
                    << reader.lineNumber();
            }
        }
        // The loop also ends on a parse error, as atEnd is true then too, so a malformed table
        // would otherwise pass with its remainder unread.
        EXPECT_FALSE(reader.hasError()) << path.toStdString();
    }
    EXPECT_GT(tables, 0);
}

#endif
