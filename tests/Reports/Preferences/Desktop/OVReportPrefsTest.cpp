/*
 * Checks how the report preference objects default, load and store their values. An object reads
 * its section from the preference store when constructed and writes it back when destroyed, so
 * inner scopes and temporaries play one run of the program after another. Some tests set values on
 * one object and read them from the next; others plant bytes with Store or StoreValue, or compare
 * the raw bytes from Stored. String resources are installed once for the suite, the data store and
 * directory factory for each test.
 */
#include "OMCBundle.h"
#include "OMOrvaneDirectoryFactory.h"
#include "OMPrefsDataStore.h"
#include "OMStringResourceFactory.h"
#include "OVCastReportPrefs.h"
#include "OVCharacterReportPrefs.h"
#include "OVDirectoryFactory.h"
#include "OVElement.h"
#include "OVLocationReportPrefs.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVPrefsDataStore.h"
#include "OVSceneReportPrefs.h"
#include "OVScriptNoteReportPrefs.h"
#include "OVScriptReportPrefs.h"
#include "OVSettingsKeys.h"
#include "OVStatisticsReportPrefs.h"
#include "OVStringResourceFactory.h"
#include "OVStringResourceMgr.h"
#include "PreferenceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A stored value as some version of the program wrote it.
class StoredImage : public OVStreamObject
{
public:
    explicit StoredImage(std::function<void(OVOStream&)> write) : mWrite(std::move(write)) {}
    void Read(OVIStream&) override {}
    void Write(OVOStream& stream) override { mWrite(stream); }

private:
    std::function<void(OVOStream&)> mWrite;
};

// The element prefs' frame: its length, then the font name.
void WriteFontFrame(OVOStream& stream, const std::string& font)
{
    // The 4 is the string's own length word in front of its characters: "Mono" gives a frame
    // length of 8, then length 4 and the four letters.
    stream.WriteLong(static_cast<std::int32_t>(4 + font.size()));
    stream.WriteStdString(font);
}

// Big-endian bytes, built by hand to show the stored layout.
std::string Long(std::int32_t value)
{
    // The unsigned type makes the shifts well defined for negative input too. The braces build
    // exactly four characters, so zero bytes are kept: 25 becomes 00 00 00 19 in hex.
    const auto u = static_cast<std::uint32_t>(value);
    return {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
            static_cast<char>(u)};
}

std::string Short(std::int16_t value)
{
    const auto u = static_cast<std::uint16_t>(value);
    return {static_cast<char>(u >> 8), static_cast<char>(u)};
}

// Puts the desktop implementations behind the singletons that the prefs objects use. Prefs objects
// built in a test must be gone before TearDown, because destroying them still writes to the store.
class OVReportPrefsTest : public DesktopPreferenceTest
{
protected:
    // The shipped string lists, for the sort texts.
    static void SetUpTestSuite()
    {
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OVStringResourceFactory::SetInstance(new OMStringResourceFactory);
    }
    static void TearDownTestSuite()
    {
        OVStringResourceFactory::DeleteInstance();
        OMCBundle::SetMainBundlePath(std::string());
    }

    void SetUp() override
    {
        DesktopPreferenceTest::SetUp();
        OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
        OVDirectoryFactory::SetInstance(new OMOrvaneDirectoryFactory);
    }
    void TearDown() override
    {
        OVDirectoryFactory::DeleteInstance();
        OVPrefsDataStore::DeleteInstance();
        DesktopPreferenceTest::TearDown();
    }

    // Saves under the key through the same data store the prefs objects load from. The writer
    // gives only the fields, not the total length that stands in front of a stored value.
    static void Store(const std::string& key, const std::function<void(OVOStream&)>& write)
    {
        StoredImage value(write);
        OVPrefsDataStore::Instance()->Save(value, key);
    }
    std::string Stored(const std::string& key) const
    {
        return StoredValue(QString::fromStdString(key)).toByteArray().toStdString();
    }
};

TEST_F(OVReportPrefsTest, AFirstRunHasTheDefaults)
{
    // Location and scene prefs share this default text. If the lookup gave nothing, comparing
    // empty strings would prove little, so the test stops here.
    const std::string byScenes = GetResourceString(kOrvaneLocationSortByLocationStr);
    ASSERT_FALSE(byScenes.empty());
    {
        OVCharacterReportPrefs prefs;
        EXPECT_EQ(prefs.GetCharacter(), "");
        EXPECT_TRUE(prefs.GetIncludeSceneHeadings());
        EXPECT_TRUE(prefs.GetIncludeDialogue());
        EXPECT_TRUE(prefs.GetIncludeArcBeats());
        EXPECT_EQ(prefs.GetFontName(), "");
    }
    {
        OVStatisticsReportPrefs prefs;
        EXPECT_TRUE(prefs.GetIncludeCharacters());
        EXPECT_TRUE(prefs.GetIncludeScenes());
        EXPECT_FALSE(prefs.GetIncludeProfanity());
    }
    EXPECT_EQ(OVLocationReportPrefs().GetSort(), byScenes);
    EXPECT_EQ(OVSceneReportPrefs().GetSort(), byScenes);
    {
        OVCastReportPrefs prefs;
        EXPECT_EQ(prefs.GetSort(), GetResourceString(kOrvaneCastSortByNameStr));
        EXPECT_TRUE(prefs.GetNumberOfSpeakingScenes());
        EXPECT_TRUE(prefs.GetNumberOfNonSpeakingScenes());
        EXPECT_TRUE(prefs.GetTotalSceneAppearances());
        EXPECT_TRUE(prefs.GetTotalDialogues());
    }
    {
        OVScriptNoteReportPrefs prefs;
        EXPECT_TRUE(prefs.GetExcludedItems().empty());
        EXPECT_TRUE(prefs.GetExcludedFields().empty());
        EXPECT_EQ(prefs.GetSort(), "Script Order");
    }
    {
        OVScriptReportPrefs prefs;
        EXPECT_EQ(prefs.GetFormat(), OVScriptReportPrefs::kScriptFormat);
        EXPECT_TRUE(prefs.GetElements().GetElements().empty());
    }
    // Each object went and left its value.
    for (const std::string* key :
         {&kCharacterReportSectionKey, &kStatisticsReportSectionKey, &kLocationReportSectionKey,
          &kSceneReportSectionKey, &kCastReportSectionKey, &kScriptNoteReportSectionKey,
          &kScriptReportSectionKey})
        EXPECT_FALSE(Stored(*key).empty()) << *key;
}

TEST_F(OVReportPrefsTest, TheNineParagraphKindsHaveTheirFixedFormats)
{
    struct Expected
    {
        int mID;
        int mSize;
        int mStyle;
        // False where the test leaves the alignment unchecked; mAlignment is then a filler, not an
        // expectation. Kinds 8 and 9 differ only in alignment, 0 against 2.
        bool mAlignmentValid;
        int mAlignment;
    };
    const OVCharacterReportPrefs prefs;
    for (const Expected& e : {Expected{1, 18, 0x8005, true, 1}, Expected{2, 14, 0x8003, false, 0},
                              Expected{3, 12, 5, false, 0}, Expected{4, 12, 1, false, 0},
                              Expected{5, 12, 0x8001, false, 0}, Expected{6, 12, 0x8000, false, 0},
                              Expected{7, 12, 0, false, 0}, Expected{8, 10, 0x8001, true, 0},
                              Expected{9, 10, 0x8001, true, 2}}) {
        SCOPED_TRACE(e.mID);
        const OVReportElement element = prefs.GetElementPrefs().GetElement(e.mID);
        EXPECT_EQ(element.GetID(), e.mID);
        EXPECT_EQ(element.GetFontSpec().GetFont(), "Courier Orvane");
        EXPECT_EQ(element.GetFontSpec().GetSize(), e.mSize);
        EXPECT_EQ(element.GetFontSpec().GetStyle(), e.mStyle);
        EXPECT_EQ(element.GetFontSpec().GetBackColor(), OVColor::White());
        EXPECT_EQ(element.GetParagraphDesc().GetLeftIndent(), 72);
        EXPECT_EQ(element.GetParagraphDesc().GetRightIndent(), 540);
        if (e.mAlignmentValid) {
            EXPECT_EQ(element.GetParagraphDesc().GetAlignment(), e.mAlignment);
        }
    }
    EXPECT_FALSE(prefs.GetElementPrefs().GetElement(10).IsDefined());
}

TEST_F(OVReportPrefsTest, AChosenFontReachesEveryParagraphAndTheNextDialog)
{
    {
        OVLocationReportPrefs prefs;
        prefs.SetFontName("Courier New");
        // False means nothing changed: SetFontName on the prefs has already passed the name down
        // to the element prefs.
        EXPECT_FALSE(prefs.GetElementPrefs().SetFontName("Courier New"));
    }
    OVLocationReportPrefs next;
    EXPECT_EQ(next.GetFontName(), "Courier New");
    for (const OVReportElement& element : next.GetElementPrefs().GetElements())
        EXPECT_EQ(element.GetFontSpec().GetFont(), "Courier New");
    EXPECT_EQ(next.GetElementPrefs().GetElement(1).GetFontSpec().GetSize(), 18);
    EXPECT_EQ(next.GetElementPrefs().GetElement(1).GetFontSpec().GetStyle(), 0x8005);
}

TEST_F(OVReportPrefsTest, TheCharacterReportIsStoredFieldByField)
{
    {
        OVCharacterReportPrefs prefs;
        prefs.SetFontName("Mono");
        prefs.SetIncludeSceneHeadings(false);
        prefs.SetIncludeDialogue(true);
        prefs.SetIncludeArcBeats(false);
        prefs.SetCharacter("JOE");
    }
    // In order: the font frame (12 bytes), the flags for scene headings, dialogue and arc beats at
    // two bytes each (6), then the character with its length (7), which makes 25 bytes.
    const std::string body =
        Long(8) + Long(4) + "Mono" + Short(0) + Short(1) + Short(0) + Long(3) + "JOE";
    // The leading length does not count its own four bytes: it says 25 and 29 are stored. Changing
    // a field's order or width would break values already saved, and fails here.
    EXPECT_EQ(Stored(kCharacterReportSectionKey),
              Long(static_cast<std::int32_t>(body.size())) + body);
}

// The flags and the script format are moved off their defaults, so an object that failed to store
// or load them would be caught.
TEST_F(OVReportPrefsTest, ChangedValuesComeBackInTheNextRun)
{
    {
        OVStatisticsReportPrefs statistics;
        statistics.SetIncludeScenes(false);
        statistics.SetIncludeProfanity(true);
        OVSceneReportPrefs scenes;
        scenes.SetSort("By Page Count");
        OVCastReportPrefs cast;
        cast.SetSort("By Name");
        cast.SetTotalDialogues(false);
        OVScriptNoteReportPrefs notes;
        notes.SetExcludedItems({"Plot", "Ideas"});
        notes.SetExcludedFields({"Page"});
        notes.SetSort("By Color");
        notes.SetFontName("Mono");
        OVScriptReportPrefs script;
        script.SetFormat(OVScriptReportPrefs::kTextFormat);
        // Declared after script, the list is destroyed before it. script saves later, in its own
        // destructor, and must still have the element then.
        OVElementList elements;
        OVElement action;
        action.SetName("Action");
        elements.GetElements().push_back(action);
        script.SetElements(elements);
    }
    OVStatisticsReportPrefs statistics;
    EXPECT_FALSE(statistics.GetIncludeScenes());
    EXPECT_TRUE(statistics.GetIncludeProfanity());
    EXPECT_EQ(OVSceneReportPrefs().GetSort(), "By Page Count");
    OVCastReportPrefs cast;
    EXPECT_EQ(cast.GetSort(), "By Name");
    EXPECT_FALSE(cast.GetTotalDialogues());
    EXPECT_TRUE(cast.GetTotalSceneAppearances());
    OVScriptNoteReportPrefs notes;
    EXPECT_EQ(notes.GetExcludedItems(), (std::vector<std::string>{"Plot", "Ideas"}));
    EXPECT_EQ(notes.GetExcludedFields(), (std::vector<std::string>{"Page"}));
    EXPECT_EQ(notes.GetSort(), "By Color");
    EXPECT_EQ(notes.GetFontName(), "Mono");
    OVScriptReportPrefs script;
    EXPECT_EQ(script.GetFormat(), OVScriptReportPrefs::kTextFormat);
    ASSERT_EQ(script.GetElements().GetElements().size(), 1u);
    EXPECT_EQ(script.GetElements().GetElements()[0].GetName(), "Action");
}

// Reading stops where the data ends, and a field that was not reached keeps what the constructor
// gave it. A new field therefore belongs at the end of the layout.
TEST_F(OVReportPrefsTest, DataWithoutTheLastFieldKeepsItsDefault)
{
    Store(kCastReportSectionKey, [](OVOStream& stream) {
        // The frame takes 12 bytes, the sort text 11 and the three flags 6, so the value ends
        // after 29 bytes, where the fourth flag would start.
        WriteFontFrame(stream, "Mono");
        stream.WriteStdString("By Name");
        stream.WriteBool(false);
        stream.WriteBool(false);
        stream.WriteBool(false);
    });
    OVCastReportPrefs prefs;
    EXPECT_EQ(prefs.GetFontName(), "Mono");
    EXPECT_EQ(prefs.GetSort(), "By Name");
    EXPECT_FALSE(prefs.GetNumberOfSpeakingScenes());
    EXPECT_FALSE(prefs.GetTotalSceneAppearances());
    EXPECT_TRUE(prefs.GetTotalDialogues());
}

TEST_F(OVReportPrefsTest, SortTextsMissingOrEmptyInStoredData)
{
    // Location data without a sort text sorts in scene order.
    Store(kLocationReportSectionKey, [](OVOStream& stream) { WriteFontFrame(stream, ""); });
    // A value that ends before the sort text takes this resource, not the one a first run uses, so
    // location prefs tell absent data from short data.
    EXPECT_EQ(OVLocationReportPrefs().GetSort(), GetResourceString(kOrvaneSortBySceneOrderStr));
    // An empty stored cast sort keeps the default.
    Store(kCastReportSectionKey, [](OVOStream& stream) {
        WriteFontFrame(stream, "");
        stream.WriteStdString("");
    });
    EXPECT_EQ(OVCastReportPrefs().GetSort(), GetResourceString(kOrvaneCastSortByNameStr));
}

TEST_F(OVReportPrefsTest, DamagedDataLeavesTheDefaultsAndTheDialogOpens)
{
    // A frame that claims more bytes than the value holds.
    const std::string body = Long(8) + Long(4) + "Mono" + Short(0);
    // StoreValue puts the bytes in place directly, so the leading length can be false: it claims
    // 1000 bytes and only 14 follow.
    StoreValue(QString::fromStdString(kCharacterReportSectionKey),
               QByteArray::fromStdString(Long(1000) + body));
    std::unique_ptr<OVCharacterReportPrefs> prefs;
    EXPECT_NO_THROW(prefs = std::make_unique<OVCharacterReportPrefs>());
    // The bytes that are there would read as "Mono" and a cleared first flag. Neither is taken
    // over: a damaged value is dropped whole, not applied up to the damage.
    EXPECT_EQ(prefs->GetFontName(), "");
    EXPECT_TRUE(prefs->GetIncludeSceneHeadings());
    EXPECT_EQ(prefs->GetElementPrefs().GetElement(1).GetFontSpec().GetFont(), "Courier Orvane");
}

TEST_F(OVReportPrefsTest, ACancelledDialogLeavesTheStoredValuesAsLoaded)
{
    {
        OVScriptNoteReportPrefs prefs;
        prefs.SetExcludedItems({"Plot"});
    }
    const std::string before = Stored(kScriptNoteReportSectionKey);
    {
        // Destroying an object on which no setter was called still writes the value, so equal
        // bytes show that loading and saving lose nothing.
        OVScriptNoteReportPrefs cancelled;
    }
    EXPECT_EQ(Stored(kScriptNoteReportSectionKey), before);
}

} // namespace
