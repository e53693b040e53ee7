/*
 * Checks how a wanted font name becomes a family to use, and how the substitution table behind
 * that is stored. OVFontMappingMgr holds pairs of missing and replacement names and depends on
 * OVFontTable for which families exist; that table is filled from the current OVFontFamilySource
 * on first use and then cached. Table, source and preference store are process-wide, so the tests
 * install fakes through guard objects that remove them again. The byte helpers build the expected
 * preference value without the manager's help.
 */
#include "OVFontMappingMgr.h"
#include "OVFontFamilySource.h"
#include "OVFontMapObject.h"
#include "OVFontTable.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVMemoryPrefsDataStore.h"
#include "OVOStream.h"
#include "OVPrefsDataStore.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Map = std::vector<OVFontMapObject>;

// The families of a pretend machine; it counts how often it is read.
class FakeFontFamilySource : public OVFontFamilySource
{
public:
    explicit FakeFontFamilySource(std::vector<std::string> names) : mNames(std::move(names)) {}

    // Adds one record per name with its two numbers at 0, since lookups go by name. mCalls lets a
    // test tell a cached table from one that was read again.
    void FillFontFamilyRecords(std::vector<OVFontFamilyRecord>& records) override
    {
        ++mCalls;
        for (const std::string& name : mNames)
            records.push_back({name, 0, 0});
    }

    std::vector<std::string> mNames;
    int mCalls = 0;
};

// Installs a fake source while it lives; the table is read again from it on
// first use.
class StFakeFontFamilies
{
public:
    // The source goes in before the cached table is dropped, so the next OVFontTable::Instance()
    // is filled from the fake.
    explicit StFakeFontFamilies(std::vector<std::string> names)
        : mSource(new FakeFontFamilySource(std::move(names)))
    {
        OVFontFamilySource::SetInstance(mSource);
        OVFontTable::DeleteInstance();
    }
    // Drops the table first, so names read from the fake do not outlive it; what runs next starts
    // without a source.
    ~StFakeFontFamilies()
    {
        OVFontTable::DeleteInstance();
        OVFontFamilySource::DeleteInstance();
    }
    StFakeFontFamilies(const StFakeFontFamilies&) = delete;
    StFakeFontFamilies& operator=(const StFakeFontFamilies&) = delete;

    FakeFontFamilySource* mSource;
};

// Puts an in-memory store in place as the process-wide one for as long as it lives, so that Load()
// and Save() of a manager work on mStore->mValues.
struct StFakePrefsDataStore
{
    StFakePrefsDataStore() : mStore(new OVMemoryPrefsDataStore)
    {
        OVPrefsDataStore::SetInstance(mStore);
    }
    ~StFakePrefsDataStore() { OVPrefsDataStore::DeleteInstance(); }
    StFakePrefsDataStore(const StFakePrefsDataStore&) = delete;
    StFakePrefsDataStore& operator=(const StFakePrefsDataStore&) = delete;
    OVMemoryPrefsDataStore* mStore;
};

Bytes Concat(const std::vector<Bytes>& parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// A string as the stream holds it: a four-byte length, then the characters with no terminator.
// "Times" takes 4 + 5 = 9 bytes.
Bytes Text(const std::string& text)
{
    return Concat({Int32(static_cast<std::int32_t>(text.size())), Bytes(text.begin(), text.end())});
}

// The length counts the body alone, not its own four bytes. An empty table is therefore a count of
// 0, framed with length 4 and then with length 8.
Bytes Framed(const Bytes& body)
{
    return Concat({Int32(static_cast<std::int32_t>(body.size())), body});
}

// The manager as a preference value: itself framed, the list framed inside.
Bytes StoredTable(const Map& map)
{
    Bytes list = Int32(static_cast<std::int32_t>(map.size()));
    for (const OVFontMapObject& entry : map)
        list = Concat({list, Framed(Concat({Text(entry.GetMissingFont()),
                                            Text(entry.GetReplacementFont())}))});
    return Framed(Framed(list));
}

// Vectors compare element by element, so the order of these pairs is part of what the tests check.
const Map kDefaults{{"Courier New", "Courier Orvane"},
                    {"Courier BC", "Courier Orvane"},
                    {"System", "Courier Orvane"},
                    {"Orvane Heavy", "Courier Orvane"},
                    {"ZARizozadiruVivarir", "Courier Orvane"}};

// A manager whose table was read from the given list.
void ReadTable(OVFontMappingMgr& manager, const Map& map)
{
    // Goes through a store of its own and leaves the process-wide one alone. A failed ASSERT
    // returns from this helper only, so the calling test would still carry on.
    OVMemoryPrefsDataStore store;
    store.mValues["FmaP"] = StoredTable(map);
    ASSERT_TRUE(store.Load(manager, "FmaP"));
}

std::vector<std::string> Names(const OVFontTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.GetCount(); ++i)
        names.push_back(table.GetAt(i)->mName);
    return names;
}

} // namespace

TEST(OVFontMappingMgrTest, StartsWithTheFiveDefaultSubstitutionsInOrder)
{
    OVFontMappingMgr manager;
    EXPECT_EQ(manager.GetMap(), kDefaults);

    ReadTable(manager, {{"A", "B"}});
    manager.SetDefaults();
    EXPECT_EQ(manager.GetMap(), kDefaults);
}

TEST(OVFontMappingMgrTest, TheProcessWideManagerExistsBeforeMain)
{
    ASSERT_NE(OVFontMappingMgr::Instance(), nullptr);
    // Holds only while nothing in the process has changed this shared table. The other tests work
    // on managers of their own, as MapFontName() can drop a pair.
    EXPECT_EQ(OVFontMappingMgr::Instance()->GetMap(), kDefaults);
}

struct MapFontNameCase
{
    // Also becomes part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* title;
    std::vector<std::string> installed;
    Map table;
    std::string name;
    std::string expected;
    Map tableAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MapFontNameCase; without it a failure would print the raw bytes of the row.
void PrintTo(const MapFontNameCase& c, std::ostream* os)
{
    *os << c.title;
}

class OVFontMappingMgrMapTest : public testing::TestWithParam<MapFontNameCase>
{
};

TEST_P(OVFontMappingMgrMapTest, AnswersAUsableFamily)
{
    const MapFontNameCase& c = GetParam();
    StFakeFontFamilies families(c.installed);
    OVFontMappingMgr manager;
    ReadTable(manager, c.table);

    EXPECT_EQ(manager.MapFontName(c.name), c.expected);
    EXPECT_EQ(manager.GetMap(), c.tableAfter);
}

// An installed name is returned as it is, then the first matching pair is tried, then "Courier
// Orvane" answers whether it is installed or not. With just Helvetica installed, "Courier BC"
// finds its pair, loses it because "Courier Orvane" is missing, and still gets "Courier Orvane" as
// the fallback. The other four pairs name the same missing family but stay, because a pair is
// tested only when its name is asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, OVFontMappingMgrMapTest,
    testing::Values(MapFontNameCase{"AnInstalledFamilyIsKeptEvenWithASubstitution",
                                    {"Courier New", "Courier Orvane"},
                                    kDefaults,
                                    "Courier New",
                                    "Courier New",
                                    kDefaults},
                    MapFontNameCase{"AMissingFamilyTakesItsInstalledSubstitute",
                                    {"Courier Orvane", "Helvetica"},
                                    kDefaults,
                                    "Courier New",
                                    "Courier Orvane",
                                    kDefaults},
                    MapFontNameCase{"ASubstituteThatIsMissingTooIsDroppedAndTheFallbackAnswers",
                                    {"Helvetica"},
                                    kDefaults,
                                    "Courier BC",
                                    "Courier Orvane",
                                    {{"Courier New", "Courier Orvane"},
                                     {"System", "Courier Orvane"},
                                     {"Orvane Heavy", "Courier Orvane"},
                                     {"ZARizozadiruVivarir", "Courier Orvane"}}},
                    MapFontNameCase{"AStoredSubstituteOtherThanTheFallback",
                                    {"Times", "Courier Orvane"},
                                    {{"Times New Roman", "Times"}},
                                    "Times New Roman",
                                    "Times",
                                    {{"Times New Roman", "Times"}}},
                    MapFontNameCase{"LetterCaseMattersForInstalledFamilies",
                                    {"Helvetica"},
                                    kDefaults,
                                    "helvetica",
                                    "Courier Orvane",
                                    kDefaults},
                    MapFontNameCase{"LetterCaseMattersForSubstitutions",
                                    {"Times", "Courier Orvane"},
                                    {{"Courier New", "Times"}},
                                    "courier new",
                                    "Courier Orvane",
                                    {{"Courier New", "Times"}}},
                    MapFontNameCase{"AnUnknownMissingFamilyGetsTheFallbackEvenWhenThatIsMissing",
                                    {},
                                    kDefaults,
                                    "Garamond",
                                    "Courier Orvane",
                                    kDefaults}),
    [](const testing::TestParamInfo<MapFontNameCase>& info) { return info.param.title; });

TEST(OVFontMappingMgrTest, FindSubstituteChangesTheNameOnlyOnSuccess)
{
    StFakeFontFamilies families({"Courier Orvane", "Times"});
    OVFontMappingMgr manager;
    ReadTable(manager, {{"A", "Times"}, {"B", "Gone"}, {"C", "Courier Orvane"}, {"B", "Times"}});

    std::string name = "A";
    EXPECT_TRUE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "Times");

    name = "Z";
    EXPECT_FALSE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "Z");

    // Only the first entry for a name counts; it goes, and the ones after it
    // move up.
    name = "B";
    EXPECT_FALSE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "B");
    EXPECT_EQ(manager.GetMap(), (Map{{"A", "Times"}, {"C", "Courier Orvane"}, {"B", "Times"}}));

    EXPECT_TRUE(manager.FindSubstitute(name));
    EXPECT_EQ(name, "Times");
}

TEST(OVFontMappingMgrTest, SavesTheTableAsPlainNestedObjectsUnderFmaP)
{
    StFakePrefsDataStore prefs;
    StFakeFontFamilies families({});
    OVFontMappingMgr manager;
    manager.Save();
    // Has to stop the test when the key is absent: the lookup with [] below would insert an empty
    // value, and copying 31 bytes would run past its end.
    ASSERT_EQ(prefs.mStore->mValues.count("FmaP"), 1u);
    const Bytes& stored = prefs.mStore->mValues["FmaP"];
    // Each entry takes 4 bytes for its frame, 8 for two string lengths and 14 for "Courier
    // Orvane", so 26 besides its missing name. Five of them, the names (11 + 10 + 6 + 12 + 19 =
    // 58) and the count make 192, the 0xC0 below; the list's own length brings the manager to 196,
    // or 0xC4.
    EXPECT_EQ(stored, StoredTable(kDefaults));
    // The opening bytes by hand: the manager's length, the list's length, the
    // count, the first entry's length and its first name.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 31),
              Hex("000000C4 000000C0 00000005 00000021 0000000B 436F7572696572204E6577"));

    // What was saved comes back, replacing what the manager held.
    manager.MapFontName("System");
    // No family is installed, so asking for System dropped its pair; this second Save() replaces
    // the stored value with four pairs.
    manager.Save();
    OVFontMappingMgr restored;
    ReadTable(restored, {{"X", "Y"}});
    restored.Load();
    EXPECT_EQ(restored.GetMap(), manager.GetMap());
    EXPECT_EQ(restored.GetMap().size(), 4u);
}

TEST(OVFontMappingMgrTest, AStoredEmptyTableReplacesTheDefaults)
{
    StFakePrefsDataStore prefs;
    // A manager of 8 bytes, a list of 4 bytes and a count of 0. An empty table is valid data,
    // unlike a missing value.
    prefs.mStore->mValues["FmaP"] = Hex("00000008 00000004 00000000");
    OVFontMappingMgr manager;
    manager.Load();
    EXPECT_TRUE(manager.GetMap().empty());
}

TEST(OVFontMappingMgrTest, WithoutAStoredTableOrAStoreTheDefaultsStay)
{
    {
        StFakePrefsDataStore prefs;
        prefs.mStore->mValues["Other"] = StoredTable({});
        OVFontMappingMgr manager;
        manager.Load();
        EXPECT_EQ(manager.GetMap(), kDefaults);
    }
    OVFontMappingMgr manager;
    manager.Load();
    manager.Save();
    EXPECT_EQ(manager.GetMap(), kDefaults);
}

TEST(OVFontMappingMgrTest, ADamagedStoredTableLeavesTheDefaults)
{
    const Bytes valid = StoredTable({{"Courier New", "Times"}, {"Arial", "Helvetica"}});
    // Load() must reject a value as a whole. With 5 bytes cut, the last name claims 9 characters
    // and has 4; with 6 bytes left, the list's length has 2 of its 4 bytes. The lengths of 400 and
    // the count of 1000 ask for more than the frames hold, and -5 is no usable length.
    const std::vector<std::pair<const char*, Bytes>> damaged{
        {"cut short", Bytes(valid.begin(), valid.end() - 5)},
        {"cut in a length", Bytes(valid.begin(), valid.begin() + 6)},
        // The first entry reads; the table must not keep it alone.
        {"second entry runs past the list",
         Framed(Framed(Concat({Int32(2), Framed(Concat({Text("Courier New"), Text("Times")})),
                               Int32(400), Text("X")})))},
        {"count beyond the data",
         Framed(Framed(Concat({Int32(1000), Framed(Concat({Text("A"), Text("B")}))})))},
        {"negative list length", Concat({Int32(8), Int32(-5), Int32(0)})},
        {"name longer than its entry",
         Framed(Framed(Concat({Int32(1), Framed(Concat({Int32(400), Text("B")}))})))},
    };
    for (const auto& [title, bytes] : damaged) {
        SCOPED_TRACE(title);
        StFakePrefsDataStore prefs;
        prefs.mStore->mValues["FmaP"] = bytes;
        OVFontMappingMgr manager;
        EXPECT_NO_THROW(manager.Load());
        EXPECT_EQ(manager.GetMap(), kDefaults);
    }
}

TEST(OVFontMappingMgrTest, FontMapObjectsStreamTheirTwoNamesWithoutKeys)
{
    OVFontMapObject entry("Courier New", "Courier Orvane");
    OVMemObject memory(0, 64);
    {
        KeyRecordingOStream writer(memory);
        entry.Write(writer);
        EXPECT_TRUE(writer.mKeys.empty());
    }
    EXPECT_EQ(BytesOf(memory), Concat({Text("Courier New"), Text("Courier Orvane")}));

    OVFontMapObject copy;
    OVIStream reader(memory);
    copy.Read(reader);
    EXPECT_EQ(copy, entry);
    EXPECT_EQ(copy.GetObjectID(), -1);
}

TEST(OVFontTableTest, SortsByUpperCaseThroughTheMacRomanTable)
{
    // 0x8E is e-acute and 0x83 E-acute: the C library's table has no case for
    // them and would put "Ecole" first. Upper-casing (not lower-casing) puts
    // "alpha" before "A_b", since "_" lies between the two alphabets.
    const std::string eclair = std::string(1, '\x8E') + "clair";
    // The first byte is a string of its own because in "\x83cole" the c would be taken as a third
    // hex digit of the escape.
    const std::string ecole = std::string(1, '\x83') + "cole";
    StFakeFontFamilies families({"zeta", ecole, "Beta", eclair, "A_b", "AB", "alpha"});
    // Upper-cased, both accented words begin with 0x83 and go on with CL and CO, so eclair comes
    // first. Bytes compare as unsigned, which puts 0x83 after Z.
    EXPECT_EQ(Names(*OVFontTable::Instance()),
              (std::vector<std::string>{"AB", "alpha", "A_b", "Beta", "zeta", eclair, ecole}));
}

TEST(OVFontTableTest, LooksUpFamiliesByExactName)
{
    const OVFontTable table({{"Times", 0, 0}, {"Courier", 0, 0}, {"courier", 0, 0}});
    EXPECT_EQ(table.GetCount(), 3);
    // The two Couriers are equal once upper-cased, so the test does not fix which comes first;
    // they fill 0 and 1, and Times is 2.
    const int courier = table.IndexOf("Courier");
    // GetAt(-1) returns null, so the test must stop here before the result is dereferenced.
    ASSERT_NE(courier, -1);
    EXPECT_EQ(table.GetAt(courier)->mName, "Courier");
    EXPECT_NE(table.IndexOf("courier"), courier);
    EXPECT_EQ(table.IndexOf("Times"), 2);
    EXPECT_EQ(table.IndexOf("TIMES"), -1);
    EXPECT_EQ(table.IndexOf(""), -1);
    EXPECT_TRUE(table.HasFont("Times"));
    EXPECT_FALSE(table.HasFont("times"));

    EXPECT_EQ(*table.GetAt(2), (OVFontFamilyRecord{"Times", 0, 0}));
    EXPECT_EQ(table.GetAt(3), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
}

TEST(OVFontTableTest, TheProcessWideTableReadsThePlatformOnce)
{
    {
        StFakeFontFamilies families({"Times"});
        OVFontTable* table = OVFontTable::Instance();
        EXPECT_EQ(OVFontTable::Instance(), table);
        EXPECT_EQ(families.mSource->mCalls, 1);
        EXPECT_TRUE(table->HasFont("Times"));

        // Changing the source does not reach the cached table. After DeleteInstance() the pointer
        // held in table must not be used; the next Instance() reads the source again.
        families.mSource->mNames.push_back("Courier Orvane");
        EXPECT_FALSE(OVFontTable::Instance()->HasFont("Courier Orvane"));
        OVFontTable::DeleteInstance();
        EXPECT_TRUE(OVFontTable::Instance()->HasFont("Courier Orvane"));
        EXPECT_EQ(families.mSource->mCalls, 2);
    }
    // Without a platform source no family is installed.
    EXPECT_EQ(OVFontTable::Instance()->GetCount(), 0);
    EXPECT_EQ(OVFontTable::Instance()->GetAt(0), nullptr);
    OVFontTable::DeleteInstance();
}
