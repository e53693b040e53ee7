/*
 * Pins down the settings store: the form each kind of value takes in the file, what getters do
 * with absent, foreign or damaged values, and when the file is replaced. Tests write through
 * OVPreference and then read back, or look at the file with StoredValue and ReadWholeFile;
 * StoreValue puts a value there in a chosen form. Getters fill a variable passed by reference, so
 * a preset that survives means the value counted as absent. The second fixture watches file calls,
 * to show that unchanged values cause none and that held changes arrive together.
 */
#include "PreferenceTestSupport.h"

#include "FaultTableSupport.h"
#include "OMCBundle.h"
#include "OMDirectorySpec.h"
#include "OMPreference.h"
#include "OVColor.h"
#include "OVDirectorySpec.h"
#include "OVFileSpec.h"
#include "OVPreference.h"
#include "StFakeGraphicsFactory.h"
#include "StPreferenceChanges.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

class OMPreferenceTest : public DesktopPreferenceTest
{
};

namespace {

// Builds the map of texts in which the store keeps colors and rectangles. Numbers are passed as
// their decimal text.
QVariantMap Dictionary(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    QVariantMap map;
    for (const auto& [key, value] : entries)
        map.insert(QString::fromLatin1(key), QString::fromLatin1(value));
    return map;
}

// The frame of screen 0 and the union of all screens with the origin's 10 by
// 10, as the store sees them.
QRect PrimaryFrame()
{
    return QGuiApplication::primaryScreen()->geometry();
}

QRect DesktopBounds()
{
    // United with the origin's square, the bounds contain the point (0, 0) even if no screen does.
    QRect bounds(0, 0, 10, 10);
    for (const QScreen* screen : QGuiApplication::screens())
        bounds = bounds.united(screen->geometry());
    return bounds;
}

} // namespace

TEST_F(OMPreferenceTest, IntKeepsThePresetUntilWrittenAndIsStoredAsFourLittleEndianBytes)
{
    int count = 50;
    OVPreference().GetInt("Backup Maximum Files", count);
    EXPECT_EQ(count, 50);
    // Reading with a preset must not create the key.
    EXPECT_FALSE(OVPreference().HasKey("Backup Maximum Files"));

    OVPreference().SetInt("Backup Maximum Files", 7);
    OVPreference().GetInt("Backup Maximum Files", count);
    EXPECT_EQ(count, 7);
    // The length is passed because the value contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(StoredValue("Backup Maximum Files"), QVariant(QByteArray("\x07\x00\x00\x00", 4)));

    OVPreference().SetInt("Backup Maximum Files", -2);
    OVPreference().GetInt("Backup Maximum Files", count);
    EXPECT_EQ(count, -2);
    // In two's complement -2 is 0xFFFFFFFE, and the lowest byte comes first.
    EXPECT_EQ(StoredValue("Backup Maximum Files"), QVariant(QByteArray("\xFE\xFF\xFF\xFF", 4)));

    // Longer data: the first four bytes count.
    StoreValue("Backup Maximum Files", QByteArray("\x2A\x01\x00\x00\x09", 5));
    OVPreference().GetInt("Backup Maximum Files", count);
    // 0x2A is 42 and the second byte counts 1 * 256, so the sum is 298. The fifth byte is ignored.
    EXPECT_EQ(count, 298);
}

TEST_F(OMPreferenceTest, RemovedKeyIsAbsentAndGettersKeepTheirDefault)
{
    OVPreference preference;
    preference.SetBool("Ruler Shown", false);
    EXPECT_TRUE(preference.HasKey("Ruler Shown"));

    preference.RemoveKey("Ruler Shown");
    EXPECT_FALSE(preference.HasKey("Ruler Shown"));
    EXPECT_FALSE(StoredValue("Ruler Shown").isValid());
    // The preset is the opposite of the removed value, so a leftover false would be noticed.
    bool shown = true;
    preference.GetBool("Ruler Shown", shown);
    EXPECT_TRUE(shown);

    // Removing what is not there is harmless.
    preference.RemoveKey("Ruler Shown");
    EXPECT_FALSE(preference.HasKey("Ruler Shown"));
}

TEST_F(OMPreferenceTest, BoolsRoundTripAndReadTheWordsTheFileKeeps)
{
    OVPreference preference;
    for (bool stored : {true, false}) {
        preference.SetBool("Switch", stored);
        // Starting from the opposite value makes a getter that does nothing fail.
        bool value = !stored;
        preference.GetBool("Switch", value);
        EXPECT_EQ(value, stored);
    }
}

TEST_F(OMPreferenceTest, BoolsWrittenByAnotherProcessComeBackAsText)
{
    // A file that this process has not read yet: its booleans come back as
    // the words in it, as they do for any other reader.
    std::filesystem::create_directories(mConfigFolder);
    WriteWholeFile(StorePath(), "[General]\nOn=true\nOff=false\nShouting=TRUE\nOdd=maybe\n");
    struct Case
    {
        const char* key;
        bool preset;
        bool expected;
    };
    // The words are matched whatever their case. The text maybe is neither word, so Odd is tried
    // with both presets and must keep each of them.
    for (const Case& c :
         {Case{"On", false, true}, Case{"Off", true, false}, Case{"Shouting", false, true},
          Case{"Odd", false, false}, Case{"Odd", true, true}}) {
        bool value = c.preset;
        OVPreference().GetBool(c.key, value);
        EXPECT_EQ(value, c.expected) << c.key << " preset " << c.preset;
    }
}

TEST_F(OMPreferenceTest, ColorIsADictionaryOfDecimalTextsAndMissingEntriesReadAsZero)
{
    StoreValue("Highlight", Dictionary({{"red", "65535"}, {"blue", "0"}}));
    OVColor color(1, 2, 3);
    OVPreference().GetColor("Highlight", color);
    // The entry for green is missing and reads as 0, not as the preset 2: once a dictionary is
    // found, it replaces the whole color.
    EXPECT_EQ(color, OVColor(65535, 0, 0));

    OVPreference().SetColor("Highlight", OVColor(12, 40000, 65535));
    EXPECT_EQ(StoredValue("Highlight"),
              QVariant(Dictionary({{"red", "12"}, {"green", "40000"}, {"blue", "65535"}})));
    OVPreference().GetColor("Highlight", color);
    EXPECT_EQ(color, OVColor(12, 40000, 65535));
}

TEST_F(OMPreferenceTest, RectUsesTheFourNamedEntries)
{
    StoreValue(
        "Frame",
        Dictionary(
            {{"X Position", "10"}, {"Y Position", "20"}, {"Width", "300"}, {"Height", "200"}}));
    OVGenericRect<int> rect;
    OVPreference().GetRect("Frame", rect);
    EXPECT_EQ(rect, OVGenericRect<int>(10, 20, 300, 200));

    // The store does not write a value it already holds, so the key is removed first. Without
    // that, the check below would see the planted dictionary and not what SetRect produces.
    OVPreference().RemoveKey("Frame");
    OVPreference().SetRect("Frame", OVGenericRect<int>(10, 20, 300, 200));
    EXPECT_EQ(
        StoredValue("Frame"),
        QVariant(Dictionary(
            {{"X Position", "10"}, {"Y Position", "20"}, {"Width", "300"}, {"Height", "200"}})));
}

TEST_F(OMPreferenceTest, DictionaryEntriesReadLikeAtoi)
{
    // Leading blanks and trailing junk as atoi takes them; no digits is 0; a
    // number beyond int is clamped instead of overflowing.
    StoreValue("Frame", Dictionary({{"X Position", "  42px"},
                                    {"Y Position", "-7"},
                                    {"Width", "wide"},
                                    {"Height", "99999999999999"}}));
    OVGenericRect<int> rect(1, 1, 1, 1);
    OVPreference().GetRect("Frame", rect);
    EXPECT_EQ(rect, OVGenericRect<int>(42, -7, 0, INT_MAX));

    // An entry that is not text counts as missing.
    QVariantMap map = Dictionary({{"red", "5"}, {"green", "6"}});
    map.insert("blue", QVariantList{1, 2});
    StoreValue("Highlight", map);
    OVColor color(9, 9, 9);
    OVPreference().GetColor("Highlight", color);
    // The list under blue gives 0 instead of the preset 9, and the two readable entries still
    // count.
    EXPECT_EQ(color, OVColor(5, 6, 0));
}

TEST_F(OMPreferenceTest, SetFileOfAMissingFileKeepsTheOldPath)
{
    const std::string kept = mFolder / "Kept.ovxt";
    WriteWholeFile(kept, "template");
    OVPreference().SetFile("Default Template", OVFileSpec(kept));
    // SetFile stores a path only if the file exists; a missing one neither replaces nor clears the
    // old value.
    OVPreference().SetFile("Default Template", OVFileSpec(mFolder / "Missing.ovxt"));

    EXPECT_EQ(StoredValue("Default Template"), QVariant(QString::fromStdString(kept)));
    OVFileSpec file;
    OVPreference().GetFile("Default Template", file);
    EXPECT_EQ(file.GetPath(), kept);

    // Nothing stored, nothing written.
    OVPreference().SetFile("Other Template", OVFileSpec(mFolder / "Missing.ovxt"));
    EXPECT_FALSE(OVPreference().HasKey("Other Template"));
}

// Several paths in one rewrite of the store: the files that exist are
// stored, a missing one keeps its old value, the removed keys go, and the
// other keys stay.
TEST_F(OMPreferenceTest, SetFilesStoresAndRemovesInOneWrite)
{
    const std::string first = mFolder / "First.ovx";
    const std::string second = mFolder / "Second.ovx";
    WriteWholeFile(first, "script");
    WriteWholeFile(second, "script");
    OVPreference().SetFile("Kept", OVFileSpec(first));
    OVPreference().SetFile("Gone", OVFileSpec(first));
    OVPreference().SetInt("Other", 7);

    // SetFiles is called on an OMPreference made for the bundle identifier, which is the store
    // that OVPreference reads in the checks below.
    OMPreference(OMCBundle().GetIdentifierString())
        .SetFiles({{"One", first}, {"Two", second}, {"Kept", mFolder / "Missing.ovx"}}, {"Gone"});
    EXPECT_EQ(StoredValue("One"), QVariant(QString::fromStdString(first)));
    EXPECT_EQ(StoredValue("Two"), QVariant(QString::fromStdString(second)));
    EXPECT_EQ(StoredValue("Kept"), QVariant(QString::fromStdString(first)));
    EXPECT_FALSE(OVPreference().HasKey("Gone"));
    int other = 0;
    OVPreference().GetInt("Other", other);
    EXPECT_EQ(other, 7);

    // Nothing to change: the store is not touched.
    std::filesystem::remove(StorePath());
    // With the file gone, a write of any kind would create it again, so its absence afterwards
    // shows that none took place.
    OMPreference(OMCBundle().GetIdentifierString())
        .SetFiles({{"Three", mFolder / "Missing.ovx"}}, {});
    EXPECT_FALSE(std::filesystem::exists(StorePath()));
}

TEST_F(OMPreferenceTest, PathsKeepTheirNativeBytes)
{
    // Not Mac OS Roman: a path goes in and comes out as the file system's bytes.
    const std::string folder = mFolder / "d\xC3\xA4t\xC3\xA4 \xE2\x9C\x93";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Sch\xC3\xB6n \xF0\x9F\x8E\xAC.ovx";
    WriteWholeFile(path, "script");

    OVPreference().SetFile("Script", OVFileSpec(path));
    OVPreference().SetDirectory("Folder", OVDirectorySpec(new OMDirectorySpec(folder)));
    // Paths must not take the way of ordinary text, which turns characters that Mac OS Roman lacks
    // into question marks.
    EXPECT_EQ(StoredValue("Script"), QVariant(QString::fromUtf8(path.c_str())));

    OVFileSpec file;
    OVPreference().GetFile("Script", file);
    EXPECT_EQ(file.GetPath(), path);
    EXPECT_TRUE(file.Exists());
    OVDirectorySpec directory;
    OVPreference().GetDirectory("Folder", directory);
    // A folder comes back with a closing slash, though it was stored from a path without one.
    EXPECT_EQ(directory.GetPath(), folder + "/");
    EXPECT_TRUE(directory.Exists());
}

TEST_F(OMPreferenceTest, PathsThatAreNotUtf8SurviveToo)
{
    // The byte 0xE9 followed by a plain letter is not valid UTF-8, so decoding and encoding the
    // path again would change it. That the folder is found afterwards shows the bytes survived.
    const std::string folder = mFolder / "latin1 \xE9t\xE9";
    std::filesystem::create_directories(folder);
    OVPreference().SetDirectory("Folder", OVDirectorySpec(new OMDirectorySpec(folder)));
    OVDirectorySpec directory;
    OVPreference().GetDirectory("Folder", directory);
    EXPECT_EQ(directory.GetPath(), folder + "/");
    EXPECT_TRUE(directory.Exists());
}

TEST_F(OMPreferenceTest, EmptyFolderIsStoredAsEmptyText)
{
    OVPreference().SetDirectory("Backup Directory", OVDirectorySpec());
    EXPECT_EQ(StoredValue("Backup Directory"), QVariant(QString()));
    // The preset is a real folder, so the empty path below must come from the store. Stored empty
    // text is a value of its own and not the same as an absent key.
    OVDirectorySpec directory(new OMDirectorySpec(mFolder.GetPath()));
    OVPreference().GetDirectory("Backup Directory", directory);
    EXPECT_EQ(directory.GetPath(), "");
}

TEST_F(OMPreferenceTest, TextIsMacRomanInsideAndUnicodeInTheFile)
{
    // "Café" and a key with "ü", as the program holds them.
    OVPreference().SetString("Men\x9F", "Caf\x8E");
    // Key and value are both converted: 0x9F becomes ü and 0x8E becomes é in the file.
    EXPECT_EQ(StoredValue(QString::fromUtf8("Men\xC3\xBC")),
              QVariant(QString::fromUtf8("Caf\xC3\xA9")));
    std::string text;
    OVPreference().GetString("Men\x9F", text);
    EXPECT_EQ(text, "Caf\x8E");

    // A character Mac OS Roman lacks does not empty the whole text.
    StoreValue("Title", QString::fromUtf8("Snow \xE2\x98\x83 Day"));
    OVPreference().GetString("Title", text);
    EXPECT_EQ(text, "Snow ? Day");

    OVPreference().SetString("Plain", static_cast<const char*>("from characters"));
    OVPreference().GetString("Plain", text);
    EXPECT_EQ(text, "from characters");
}

TEST_F(OMPreferenceTest, WindowRectComesBackOnTheSameScreens)
{
    ASSERT_FALSE(QGuiApplication::screens().isEmpty());
    const QRect screen = PrimaryFrame();
    const QRect desktop = DesktopBounds();
    const OVGenericRect<int> frame(screen.x() + 30, screen.y() + 40, 400, 300);

    OVPreference().SetWindowRect("Window", frame);
    // The text holds x, the distance from the window's bottom edge up from the desktop's bottom,
    // width and height, then the frame of the screen, with a blank after each number. On a single
    // screen 800 high at the origin, y 40 and height 300 would give 800 - 40 - 300 = 460.
    const std::string expected =
        std::to_string(frame.mX) + " " +
        std::to_string(desktop.y() + desktop.height() - frame.mY - frame.mHeight) + " 400 300 " +
        std::to_string(screen.x()) + " " + std::to_string(screen.y()) + " " +
        std::to_string(screen.width()) + " " + std::to_string(screen.height()) + " ";
    EXPECT_EQ(StoredValue("Window"), QVariant(QString::fromStdString(expected)));

    OVGenericRect<int> read;
    // Reading turns the vertical value back with the same desktop bounds, so an unchanged set of
    // screens gives the exact frame.
    OVPreference().GetWindowRect("Window", read);
    EXPECT_EQ(read, frame);
}

TEST_F(OMPreferenceTest, WindowRectOnNoScreenRecordsScreenZero)
{
    const QRect screen = PrimaryFrame();
    const OVGenericRect<int> frame(screen.x() - 5000, screen.y() - 5000, 200, 100);
    OVPreference().SetWindowRect("Window", frame);

    std::string text;
    OVPreference().GetString("Window", text);
    const std::string screenPart = std::to_string(screen.x()) + " " + std::to_string(screen.y()) +
                                   " " + std::to_string(screen.width()) + " " +
                                   std::to_string(screen.height()) + " ";
    // If the text were shorter than the screen part, the unsigned subtraction below would wrap
    // around, so the test stops here instead.
    ASSERT_GE(text.size(), screenPart.size());
    EXPECT_EQ(text.substr(text.size() - screenPart.size()), screenPart);

    OVGenericRect<int> read;
    OVPreference().GetWindowRect("Window", read);
    // The frame comes back as it was given and is not moved into view.
    EXPECT_EQ(read, frame);
}

TEST_F(OMPreferenceTest, WindowRectRecordsTheFirstScreenHoldingItsTopLeftCorner)
{
    // Screen 1 to the right of screen 0 and higher; screen 2 overlaps screen 0
    // (a mirrored display). The desktop, with the origin's 10 by 10, is
    // {0, -100, 2304, 900}.
    StFakeGraphicsFactory graphics;
    const OVGenericRect<int> screens[] = {
        {0, 0, 1280, 800}, {1280, -100, 1024, 768}, {100, 100, 640, 480}};
    for (const auto& frame : screens)
        graphics->mScreens.push_back({frame, frame});
    // The desktop's bottom lies at -100 + 900 = 800. In the first case y 50 and height 300 give
    // 800 - 50 - 300 = 450. A window that reaches below the bottom gets a negative number: y 799
    // and height 100 give -99. The last corner, y 700, is below screen 1, which ends at -100 + 768
    // = 668.
    const struct
    {
        OVGenericRect<int> frame;
        const char* stored;
    } cases[] = {
        {{1300, 50, 400, 300}, "1300 450 400 300 1280 -100 1024 768 "},
        // The right and bottom edges belong to the next screen.
        {{1280, -100, 200, 100}, "1280 800 200 100 1280 -100 1024 768 "},
        {{1279, 799, 200, 100}, "1279 -99 200 100 0 0 1280 800 "},
        // Overlapping screens: the first in order.
        {{200, 200, 300, 200}, "200 400 300 200 0 0 1280 800 "},
        // Beyond every screen: screen 0.
        {{1500, 700, 300, 200}, "1500 -100 300 200 0 0 1280 800 "},
    };
    for (const auto& c : cases) {
        OVPreference().SetWindowRect("Window", c.frame);
        EXPECT_EQ(StoredValue("Window"), QVariant(QString::fromLatin1(c.stored))) << c.stored;
        OVGenericRect<int> read;
        OVPreference().GetWindowRect("Window", read);
        EXPECT_EQ(read, c.frame) << c.stored;
    }
}

TEST_F(OMPreferenceTest, StringMapAddsOnlyEntriesTheMapLacks)
{
    StoreValue("Recent", Dictionary({{"FileID", "stored"}, {"Name", "Pilot"}}));
    std::map<std::string, std::string> map{{"FileID", "mine"}};
    OVPreference().GetStringMap("Recent", map);
    // The entry the caller already has keeps its value mine, and just Name is taken from the
    // store.
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"FileID", "mine"}, {"Name", "Pilot"}}));

    // Writing replaces the stored map as a whole, so FileID and Name are gone afterwards. Keys and
    // values are both converted from Mac OS Roman, and an entry with empty text is kept.
    OVPreference().SetStringMap("Recent", {{"A\x8E", "\x80pfel"}, {"B", ""}});
    EXPECT_EQ(StoredValue("Recent"), QVariant(QVariantMap{{QString::fromUtf8("A\xC3\xA9"),
                                                           QString::fromUtf8("\xC3\x84pfel")},
                                                          {"B", QString()}}));
    std::map<std::string, std::string> read;
    OVPreference().GetStringMap("Recent", read);
    EXPECT_EQ(read, (std::map<std::string, std::string>{{"A\x8E", "\x80pfel"}, {"B", ""}}));
}

TEST_F(OMPreferenceTest, EveryWriteIsOnDiskAtOnce)
{
    // SetFile ignores a path without a file, so the Chosen case needs a real one.
    const std::string file = mFolder / "exists";
    WriteWholeFile(file, "x");
    // Each entry pairs a key with one setter call that writes this very key, so the loop can look
    // for the key in the file.
    const std::pair<const char*, std::function<void(OVPreference&)>> writes[] = {
        {"Text", [](OVPreference& p) { p.SetString("Text", "words"); }},
        {"Flag", [](OVPreference& p) { p.SetBool("Flag", true); }},
        {"Count", [](OVPreference& p) { p.SetInt("Count", 3); }},
        {"Tint", [](OVPreference& p) { p.SetColor("Tint", OVColor(1, 2, 3)); }},
        {"Box", [](OVPreference& p) { p.SetRect("Box", OVGenericRect<int>(1, 2, 3, 4)); }},
        {"Names",
         [](OVPreference& p) {
             p.SetStringMap("Names", {{"a", "b"}});
         }},
        {"Place",
         [this](OVPreference& p) {
             p.SetDirectory("Place", OVDirectorySpec(new OMDirectorySpec(mFolder.GetPath())));
         }},
        {"Chosen", [&file](OVPreference& p) { p.SetFile("Chosen", OVFileSpec(file)); }},
        {"Window",
         [](OVPreference& p) {
             p.SetWindowRect("Window", {1, 2, 3, 4});
         }},
    };
    OVPreference preference;
    // The search text starts with a line break and ends with an equals sign, so a key does not
    // match inside a longer name or a value.
    for (const auto& [key, write] : writes) {
        write(preference);
        // The bytes on disk, not a cache of this process.
        EXPECT_NE(ReadWholeFile(StorePath()).find(std::string("\n") + key + "="), std::string::npos)
            << key;
        EXPECT_TRUE(StoredValue(key).isValid()) << key;
        EXPECT_TRUE(OVPreference().HasKey(key)) << key;
    }
    preference.RemoveKey("Text");
    // A removal reaches the disk at once too.
    EXPECT_EQ(ReadWholeFile(StorePath()).find("\nText="), std::string::npos);
}

TEST_F(OMPreferenceTest, ValuesOfAnotherKindReadAsAbsent)
{
    StoreValue("Text", QString("7"));
    // Three bytes are one short of the four that an integer needs.
    StoreValue("Short", QByteArray("\x01\x02\x03", 3));
    StoreValue("Map", Dictionary({{"red", "1"}}));
    StoreValue("Flag", true);
    StoreValue("List", QVariantList{1, 2});

    const OVColor presetColor(4, 5, 6);
    // Color, rectangle and map are read from dictionaries alone. The key Map is not in this list
    // because it is one: as a color it would give red 1 and zeros for the rest.
    for (const char* key : {"Text", "Flag", "Short", "List"}) {
        OVColor color = presetColor;
        OVPreference().GetColor(key, color);
        EXPECT_EQ(color, presetColor) << key;
        OVGenericRect<int> rect(1, 2, 3, 4);
        OVPreference().GetRect(key, rect);
        EXPECT_EQ(rect, OVGenericRect<int>(1, 2, 3, 4)) << key;
        std::map<std::string, std::string> map{{"k", "v"}};
        OVPreference().GetStringMap(key, map);
        EXPECT_EQ(map, (std::map<std::string, std::string>{{"k", "v"}})) << key;
    }
    // An integer is read from at least four bytes of data. Even the text 7 is not converted, and
    // the preset 50 stays.
    for (const char* key : {"Text", "Short", "Map", "Flag", "Absent"}) {
        int count = 50;
        OVPreference().GetInt(key, count);
        EXPECT_EQ(count, 50) << key;
    }
    // Dictionaries, raw bytes and lists are not turned into a switch or a text.
    for (const char* key : {"Map", "Short", "List"}) {
        bool flag = true;
        OVPreference().GetBool(key, flag);
        EXPECT_TRUE(flag) << key;
        std::string text = "default";
        OVPreference().GetString(key, text);
        EXPECT_EQ(text, "default") << key;
    }
    for (const char* key : {"Map", "List"}) {
        OVFileSpec file;
        OVPreference().GetFile(key, file);
        // A null implementation means that the getter left the specification as it was.
        EXPECT_EQ(file.Get(), nullptr) << key;
        OVDirectorySpec directory;
        OVPreference().GetDirectory(key, directory);
        EXPECT_EQ(directory.Get(), nullptr) << key;
    }
}

TEST_F(OMPreferenceTest, AValueThatWouldAskForGigabytesReadsAsAbsentAndTheNextWriteLeavesItOut)
{
    // A text list in the settings class's binary form that claims 2^32 - 1
    // texts: decoding it reserves their memory at once.
    const char damaged[] = "Names=@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)\n";
    // Two sound settings next to the damaged one show that a single bad entry does not cost the
    // others.
    OVPreference().SetColor("Color", OVColor(1, 2, 3));
    OVPreference().SetString("Text", "kept");
    // Added at the end of the file, the line falls into the section that holds the other keys.
    WriteWholeFile(StorePath(), ReadWholeFile(StorePath()) + damaged);

    OVColor color;
    OVPreference().GetColor("Color", color);
    EXPECT_EQ(color, OVColor(1, 2, 3));
    std::string text;
    OVPreference().GetString("Text", text);
    EXPECT_EQ(text, "kept");
    std::map<std::string, std::string> names{{"k", "v"}};
    OVPreference().GetStringMap("Names", names);
    EXPECT_EQ(names, (std::map<std::string, std::string>{{"k", "v"}}));
    // HasKey must agree with the getters: an entry that cannot be read does not exist.
    EXPECT_FALSE(OVPreference().HasKey("Names"));

    // The write replaces the whole file with the entries that could be read and the new one, which
    // is how the damaged line drops out.
    OVPreference().SetInt("Count", 3);
    const std::string stored = ReadWholeFile(StorePath());
    EXPECT_EQ(stored.find("Names="), std::string::npos);
    int count = 0;
    OVPreference().GetInt("Count", count);
    EXPECT_EQ(count, 3);
    // Reset first, or the check below could pass on the color read before the write.
    color = OVColor();
    OVPreference().GetColor("Color", color);
    EXPECT_EQ(color, OVColor(1, 2, 3));
    EXPECT_EQ(StoredValue("Text").toString(), "kept");
}

// A settings file far larger than settings ever are is not read, quickly
// (parsing it would hold the program up for as long): it reads as empty, a
// write leaves it as it is and keeps the change in this process, and the
// teller hears its path once.
TEST_F(OMPreferenceTest, AStoreFarLargerThanSettingsIsRefusedUnreadAndLeftAsItIs)
{
    std::vector<std::string> told;
    OMPreference::SetRefusedStoreTeller([&told](const std::string& path) { told.push_back(path); });
    std::string huge = "[General]\nText=kept\n";
    // One byte above the limit. The start of the file is a readable setting, so a store that
    // parsed it after all would answer kept instead of preset.
    huge.resize(static_cast<std::size_t>(OMPreference::kLargestStoreSize) + 1, ';');
    std::filesystem::create_directories(std::filesystem::path(StorePath()).parent_path());
    WriteWholeFile(StorePath(), huge);

    std::string text = "preset";
    OVPreference().GetString("Text", text);
    EXPECT_EQ(text, "preset");
    EXPECT_FALSE(OVPreference().HasKey("Text"));
    OVPreference().SetInt("Count", 3);
    int count = 0;
    OVPreference().GetInt("Count", count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(ReadWholeFile(StorePath()), huge);
    // Two reads, a write and another read met the refused file, yet its path was told a single
    // time.
    EXPECT_EQ(told, std::vector<std::string>{StorePath()});
    // The teller refers to the local vector, so it must be taken out before that vector is
    // destroyed.
    OMPreference::SetRefusedStoreTeller(nullptr);
}

TEST_F(OMPreferenceTest, UnreadableWindowRectLeavesTheOutput)
{
    // Garbled breaks off at its second number, Short has three numbers, Huge has one beyond int
    // and Map is no text. In each case all four numbers of the rectangle must stay, not just those
    // after the fault.
    StoreValue("Garbled", QString("12 abc 3 4 0 0 800 600 "));
    StoreValue("Short", QString("1 2 3"));
    StoreValue("Huge", QString("1 99999999999 3 4"));
    StoreValue("Map", Dictionary({{"X Position", "1"}}));
    for (const char* key : {"Absent", "Garbled", "Short", "Huge", "Map"}) {
        OVGenericRect<int> rect(7, 8, 9, 10);
        OVPreference().GetWindowRect(key, rect);
        EXPECT_EQ(rect, OVGenericRect<int>(7, 8, 9, 10)) << key;
    }
}

TEST_F(OMPreferenceTest, DomainIsTheBundleIdentifier)
{
    OMPreferencesFactory factory;
    EXPECT_EQ(factory.GetDomain(), "org.orvane.orvane");
    EXPECT_EQ(factory.CreatePreference()->GetDomain(), "org.orvane.orvane");
    // An empty domain stands for the bundle's own identifier.
    EXPECT_EQ(OMPreference("").GetDomain(), "org.orvane.orvane");

    OMPreference other("org.example.other");
    // Each domain has a file of its own, named after it, so a key written here is not seen in the
    // bundle's store.
    other.SetInt("Count", 1);
    EXPECT_TRUE(PathExists(mConfigFolder + "/org.example.other.conf"));
    EXPECT_FALSE(OVPreference().HasKey("Count"));
}

// When the settings file is replaced: not for a value it holds already, and
// once for changes held together.
class PreferenceWritesTest : public DesktopPreferenceTest
{
protected:
    // A rename puts a new file under the old name, so a changed inode reveals a replacement even
    // if the bytes are the same. The answer is 0 if there is no file.
    ino_t StoreInode() const
    {
        struct stat info;
        return ::stat(StorePath().c_str(), &info) == 0 ? info.st_ino : 0;
    }
    // An absent key and a stored empty text both give an empty answer; tests that must tell them
    // apart ask HasKey.
    static std::string StoredText(const std::string& key)
    {
        std::string value;
        OVPreference().GetString(key, value);
        return value;
    }
    // Counts the renames, as each replacement of a store file ends by renaming the finished file
    // over the old one.
    static std::size_t Replacements(const StFileCallFaults& faults)
    {
        const std::vector<OVFileCall>& calls = faults.GetCalls();
        return static_cast<std::size_t>(
            std::count(calls.begin(), calls.end(), OVFileCall::kRename));
    }
};

// Each kind of value, written again as the file holds it: no file call at
// all and the same file; another value replaces the file and reads back.
TEST_F(PreferenceWritesTest, AValueTheStoreHoldsIsNotWrittenAgainAndAnotherIs)
{
    const std::string file = mFolder / "exists";
    const std::string another = mFolder / "exists too";
    WriteWholeFile(file, "x");
    WriteWholeFile(another, "y");
    using Write = std::function<void(OVPreference&)>;
    struct Case
    {
        const char* key;
        // Called twice: the first call brings the store to this value, the second must then make
        // no file call.
        Write same;
        // Puts something else under the same key, which must replace the file exactly once.
        Write other;
    };
    // The changes are as small as possible, such as one color part, one side of a rectangle or one
    // dropped map entry, so a comparison that looks at part of a value fails. For Absent the
    // unchanged write is the removal of a missing key, and the change is an empty text, which
    // still makes the key exist.
    const Case cases[] = {
        {"Text", [](OVPreference& p) { p.SetString("Text", "words"); },
         [](OVPreference& p) { p.SetString("Text", "other words"); }},
        {"On", [](OVPreference& p) { p.SetBool("On", true); },
         [](OVPreference& p) { p.SetBool("On", false); }},
        {"Off", [](OVPreference& p) { p.SetBool("Off", false); },
         [](OVPreference& p) { p.SetBool("Off", true); }},
        {"Count", [](OVPreference& p) { p.SetInt("Count", 3); },
         [](OVPreference& p) { p.SetInt("Count", 4); }},
        {"Tint", [](OVPreference& p) { p.SetColor("Tint", OVColor(1, 2, 3)); },
         [](OVPreference& p) { p.SetColor("Tint", OVColor(1, 2, 4)); }},
        {"Box", [](OVPreference& p) { p.SetRect("Box", OVGenericRect<int>(1, 2, 3, 4)); },
         [](OVPreference& p) { p.SetRect("Box", OVGenericRect<int>(1, 2, 3, 5)); }},
        {"Names",
         [](OVPreference& p) {
             p.SetStringMap("Names", {{"a", "b"}, {"c", "d"}});
         },
         [](OVPreference& p) {
             p.SetStringMap("Names", {{"a", "b"}});
         }},
        {"Chosen", [&file](OVPreference& p) { p.SetFile("Chosen", OVFileSpec(file)); },
         [&another](OVPreference& p) { p.SetFile("Chosen", OVFileSpec(another)); }},
        {"Window",
         [](OVPreference& p) {
             p.SetWindowRect("Window", {1, 2, 3, 4});
         },
         [](OVPreference& p) {
             p.SetWindowRect("Window", {1, 2, 3, 6});
         }},
        {"Absent", [](OVPreference& p) { p.RemoveKey("Absent"); },
         [](OVPreference& p) { p.SetString("Absent", ""); }},
    };
    OVPreference preference;
    // An unrelated setting, checked after the loop to show that the replacements carried it along.
    preference.SetString("Other", "kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.same(preference);
        const std::string bytes = ReadWholeFile(StorePath());
        const ino_t inode = StoreInode();
        {
            StFileCallFaults faults;
            // With these arguments the writes that follow succeed; the object serves here to list
            // the file calls.
            faults.FailCall(0, 0);
            c.same(preference);
            EXPECT_TRUE(faults.GetCalls().empty()) << CallLetters(faults.GetCalls());
        }
        // Same inode and same bytes: the file was neither replaced nor rewritten with other
        // content.
        EXPECT_EQ(StoreInode(), inode);
        EXPECT_EQ(ReadWholeFile(StorePath()), bytes);

        // A fresh recorder, so the count covers this one write.
        StFileCallFaults faults;
        faults.FailCall(0, 0);
        c.other(preference);
        EXPECT_EQ(Replacements(faults), 1u);
        EXPECT_NE(ReadWholeFile(StorePath()), bytes);
        EXPECT_TRUE(OVPreference().HasKey(c.key));
    }
    EXPECT_EQ(StoredText("Other"), "kept");
}

// A value the file holds as another writer put it, not as this store
// writes it, is written: the file then reads the same to every reader.
TEST_F(PreferenceWritesTest, AValueStoredInAnotherFormOrAFileOthersMayReadIsWritten)
{
    std::filesystem::create_directories(mConfigFolder);
    WriteWholeFile(StorePath(), "[General]\nOn=TRUE\n");
    // Access is limited to the owner first, so that the spelling TRUE is the only reason left for
    // the write below.
    std::filesystem::permissions(StorePath(), std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::owner_write);
    OVPreference().SetBool("On", true);
    // TRUE already reads as true, but the store writes the word in small letters and so replaces
    // it.
    EXPECT_NE(ReadWholeFile(StorePath()).find("On=true"), std::string::npos);

    // Now the value has the store's own form, and the wider access alone must cause the next
    // write.
    std::filesystem::permissions(
        StorePath(), std::filesystem::perms::group_read | std::filesystem::perms::others_read,
        std::filesystem::perm_options::add);
    // Taken after the change of permissions, which keeps the inode, so a difference below comes
    // from the write.
    const ino_t inode = StoreInode();
    OVPreference().SetBool("On", true);
    EXPECT_NE(StoreInode(), inode);
    // The replacement is again readable and writable by the owner alone.
    EXPECT_EQ(std::filesystem::status(StorePath()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Held changes, nested or not, are read back by this thread at once, reach
// the file together in one durable replacement per store when the outermost
// hold ends, and the last value of a key wins.
TEST_F(PreferenceWritesTest, HeldChangesAreReadAtOnceAndReachTheFileInOneWrite)
{
    // Written before the hold begins, so that there is a file to compare with and a key whose
    // removal can be seen.
    OVPreference().SetString("Kept", "old");
    OVPreference().SetInt("Gone", 1);
    const std::string before = ReadWholeFile(StorePath());
    const std::string otherStore = mConfigFolder + "/org.example.other.conf";

    StFileCallFaults faults;
    faults.FailCall(0, 0);
    {
        // The hold lasts as long as this object, and its destructor lets the changes out. It
        // covers the thread and not one preference object: changes made through other instances
        // below are held as well.
        const StPreferenceChanges outer;
        OVPreference preference;
        preference.SetString("Text", "first");
        {
            // The end of this inner hold must not write, since the outer one is still open; the
            // empty list of calls after the block shows it.
            const StPreferenceChanges inner;
            OVPreference().SetBool("Flag", true);
            OVPreference().RemoveKey("Gone");
            // A second store, so that the end of the hold has two files to write.
            OMPreference("org.example.other").SetInt("Count", 1);
        }
        preference.SetString("Text", "last");
        EXPECT_TRUE(faults.GetCalls().empty()) << CallLetters(faults.GetCalls());
        EXPECT_EQ(ReadWholeFile(StorePath()), before);
        EXPECT_FALSE(std::filesystem::exists(otherStore));

        EXPECT_EQ(StoredText("Text"), "last");
        bool flag = false;
        OVPreference().GetBool("Flag", flag);
        EXPECT_TRUE(flag);
        EXPECT_FALSE(OVPreference().HasKey("Gone"));
        EXPECT_TRUE(OVPreference().HasKey("Text"));
        // Another thread reads the file, which has not changed yet.
        bool otherSeesGone = false;
        bool otherSeesText = true;
        // Both flags start as the opposite of what is expected, so a thread that did nothing would
        // fail the test. The join comes before they are read, so they need no lock.
        std::thread([&] {
            otherSeesGone = OVPreference().HasKey("Gone");
            otherSeesText = OVPreference().HasKey("Text");
        }).join();
        EXPECT_TRUE(otherSeesGone);
        EXPECT_FALSE(otherSeesText);
    }
    // Five changes in two stores make two renames, one for each file.
    EXPECT_EQ(Replacements(faults), 2u);
    ExpectDurableOrder(faults.GetCalls());
    EXPECT_EQ(StoredText("Text"), "last");
    EXPECT_EQ(StoredText("Kept"), "old");
    bool flag = false;
    OVPreference().GetBool("Flag", flag);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(OVPreference().HasKey("Gone"));
    int count = 0;
    OMPreference("org.example.other").GetInt("Count", count);
    EXPECT_EQ(count, 1);
}

// A held write that fails anywhere leaves every value as it was: never one
// change without the other.
TEST_F(PreferenceWritesTest, HeldChangesUnderEveryFaultReachTheFileAllOrNone)
{
    OVPreference().SetString("First", "old");
    OVPreference().SetString("Second", "old");
    const std::string before = ReadWholeFile(StorePath());
    // The first function makes both changes under one hold and answers whether First now reads as
    // new. The second receives that answer as saved, checks the store and puts the old values
    // back. Both keys read as new after the walk, so its last run is one that was not put back.
    WalkFaultPoints(
        "held settings",
        [&] {
            {
                const StPreferenceChanges together;
                OVPreference().SetString("First", "new");
                OVPreference().SetString("Second", "new");
            }
            // Asked after the inner block, because the file is written when the hold is destroyed
            // at its end.
            return StoredText("First") == "new";
        },
        [&](bool saved, std::uint64_t, int) {
            if (saved) {
                // Failed after the replacement: both changed.
                EXPECT_EQ(StoredText("Second"), "new");
                // The old values go back under one hold too, as a single replacement.
                const StPreferenceChanges together;
                OVPreference().SetString("First", "old");
                OVPreference().SetString("Second", "old");
            }
            // This holds on both ways: after a failed write the bytes never changed, and after a
            // successful one they have just been restored.
            EXPECT_EQ(ReadWholeFile(StorePath()), before);
        });
    EXPECT_EQ(StoredText("First"), "new");
    EXPECT_EQ(StoredText("Second"), "new");
}
