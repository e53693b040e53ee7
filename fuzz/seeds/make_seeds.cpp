// Writes the seed corpus of every fuzz target: small valid inputs made by the
// project's own writers, and the damaged inputs the unit tests refuse.
//
//   fuzz_make_seeds <corpus folder>
//
// Each file goes to <corpus folder>/<target>/<name>; valid inputs are named
// "valid-...", the tests' damaged ones "corrupt-...". Inputs that once
// crashed a reader ("regression-...") are kept by hand and not written here.

#include "HeaderFields.h"
#include "OMCBundle.h"
#include "OMDirectorySpec.h"
#include "OMGraphicsFactory.h"
#include "OMPeriodicActionFactory.h"
#include "OMPreference.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OMStringConversion.h"
#include "OVAppPrefs.h"
#include "OVDeletionMgr.h"
#include "OVDirectorySpec.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontMappingMgr.h"
#include "OVFourCharCode.h"
#include "OVLockedPageMgr.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVMultiPageData.h"
#include "OVNotificationCenter.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVOTextStream.h"
#include "OVOrvaneApp.h"
#include "OVPreference.h"
#include "OVQuireData.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVQuireWrapper.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVSPParagraphDataMgr.h"
#include "OVSceneCopyScrap.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVXMLOStream.h"
#include "QtFuzzSupport.h"
#include "QuireDocuments.h"
#include "QuireEngine.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuireTransfer.h"
#include "ScriptTextSupport.h"
#include "StoredObjects.h"
#include "TextPlatformSupport.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

namespace {

// Set from the first argument in main before a writer runs. Save puts every seed below it, and
// WriteDocumentFactorySeeds reads finished seeds back from it.
std::filesystem::path gRoot;

// Writes one seed and replaces a file of the same name. Nothing is deleted here, so a seed that is
// renamed or dropped from a table stays in an existing corpus folder until it is removed by hand.
void Save(const std::string& target, const std::string& name, const std::string& bytes)
{
    const std::filesystem::path folder = gRoot / target;
    std::filesystem::create_directories(folder);
    // Binary mode keeps carriage returns, line feeds and zero bytes as they are on every platform.
    // Truncation makes a second run replace a longer earlier seed completely.
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string BytesOf(const OVMemObject& memory)
{
    // The length is passed along because the images hold zero bytes; built from the pointer alone,
    // the string would end at the first of them.
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

// The object as a data stream writes it, and as a plain stream does.
std::string DataStreamBytes(OVStreamObject& object)
{
    OVMemObject memory(0, 1024);
    {
        // The inner block ends the writer before the memory is copied, so anything it does on
        // being destroyed comes before the copy.
        OVODataStream writer(memory);
        writer.WriteObject(object);
    }
    return BytesOf(memory);
}

// Used for the clipboard scraps. No signature or link stands in front of the object here, so its
// frame length is at offset 0 and its contents start at offset 4; WriteSceneScrapSeeds relies on
// that when it changes byte 4.
std::string StreamBytes(OVStreamObject& object)
{
    OVMemObject memory(0, 1024);
    {
        OVOStream writer(memory);
        writer.WriteObject(object);
    }
    return BytesOf(memory);
}

// Hex pairs; blanks between them are ignored.
std::string Hex(const std::string& text)
{
    // Blanks are taken out first, so the tables may group the digits as they like and split them
    // over several literals: only the order of the digits counts.
    std::string digits;
    for (char c : text) {
        if (c != ' ')
            digits += c;
    }
    std::string bytes;
    // Two digits make one byte, and a single digit left at the end is dropped: "A7 0" gives the
    // one byte A7. std::stoi throws when a pair does not start with a hexadecimal digit, so such a
    // slip in a table stops the program instead of giving a wrong seed.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    // Stream buffer iterators copy each byte, blanks and line ends too, where formatted reading
    // would skip them. A file that cannot be opened gives an empty string, not an exception.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Objects with a value in every field, some of them tagged for the chain.
StoredObjects FilledObjects()
{
    StoredObjects objects;
    // Of the members filled here, the header, the font and the lists get an object id; the others
    // are left without one. A document written from them so mixes tagged and untagged records.
    objects.mHeader.SetObjectID(OVFourCharCode(kHeaderTag).GetCode());
    objects.mFont.SetObjectID(OVFourCharCode(kFontTag).GetCode());
    objects.mFont.SetStyle(kBoldStyle | kUnderlineStyle);
    objects.mFont.SetTextColor(kColorRed);
    objects.mColor.mColor = OVColor(1, 2, 3);
    objects.mStyleSheet = OVStyleSheetID(4, -5, true);
    objects.mWindow = OVWindowState(2, {10, 20, 300, 400}, true);
    objects.mSpelling.AdjustOffsets(0, 0);
    objects.mEmbedded = OVCoreStringEmbeddedRef("Page 1", kCoreStringEmbed);
    objects.mMember = OVSetMember("Scene", true);
    StoredValues& values = objects.mValues;
    values.mInt8 = -3;
    values.mInt16 = 300;
    values.mLong = -70000;
    // Above the greatest signed 32-bit value, so the top bit is set and a reader that goes through
    // a signed number on the way must bring it back unchanged.
    values.mUnsigned = 0xA7999999u;
    values.mBool = true;
    // The byte 8E is the accented e of Mac Roman. On its own it is not valid UTF-8, so the seed
    // shows how text outside ASCII is stored and read.
    values.mText = "Caf\x8E";
    values.mString = OVString("INT. HOUSE - DAY");
    // The empty string in the middle is an element of length zero: a reader must count it and
    // still find "three" behind it.
    values.mTexts = {"one", "", "three"};
    values.mStrings = {OVString("a"), OVString("")};
    values.mPoint = {3, -1};
    values.mRect = {1, 2, 10, 20};
    values.mDimension = {640, 480};
    values.mRange = {5, 9};
    objects.mLists.SetObjectID(OVFourCharCode(kListsTag).GetCode());
    objects.mLists.mFontMap = {{"Courier", "Courier Prime"}, {"Times", ""}};
    objects.mLists.mMembers = {{"A", true}, {"B", false}};
    // A negative number and the greatest signed 32-bit value, the end of the range a list item can
    // have.
    objects.mLists.mNumbers = {1, -2, 2147483647};
    objects.mLists.mTexts = {"x", "yz"};
    objects.mLists.mRects = {{0, 0, 1, 1}};
    return objects;
}

void WriteDataStreamSeeds()
{
    const std::string target = "data_stream";
    // Builds one whole document: the filled objects, then the extras. The objects are made anew on
    // each call, so writing the first document cannot influence the second.
    auto document = [](bool secure) {
        OVMemObject memory(0, 1024);
        OVODataStream writer(memory);
        // Called on the fresh writer, before any object goes out, so that all records of the
        // secure form come after it. The rest of the document is written the same way in both
        // forms.
        if (secure)
            writer.RewindAlternate();
        StoredObjects objects = FilledObjects();
        objects.Write(writer);
        BinaryExtras extras;
        // Raw bytes with their number given, not a text: the 3 leaves out the zero that ends the
        // literal.
        extras.mMemory.Write("\x01\x02\x03", 3);
        extras.mNumber = -2.5f;
        extras.mBlock = "block";
        writer.WriteObject(extras);
        return BytesOf(memory);
    };
    Save(target, "valid-document", document(false));
    Save(target, "valid-secure-document", document(true));
    // The same document behind 128 blanks, so a reader has to look for the signature instead of
    // expecting it at offset 0.
    Save(target, "valid-document-after-prefix", std::string(128, ' ') + document(false));
    {
        // Clipboard data and preference blobs: no signature, no chain.
        OVMemObject memory(0, 1024);
        // Takes the same objects as the documents above, so the plain seed and the document seed
        // differ by the stream class and by the extras, which are left out here.
        OVOStream writer(memory);
        StoredObjects objects = FilledObjects();
        objects.Write(writer);
        Save(target, "valid-plain-stream", BytesOf(memory));
    }

    // The damaged documents of the data stream tests.
    const std::pair<const char*, const char*> corrupt[] = {
        {"truncated-record-header", "A7A7A7A7 FFFFFFFF FFFFFFFF FF"},
        {"truncated-body", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000004 0000"},
        {"frame-length-below-minus-one", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFE 00000005"},
        {"most-negative-frame-length", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 80000000"},
        {"frame-past-the-store", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000010 00000005"},
        {"huge-frame", "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 7FFFFFFF 00000005"},
        {"inner-frame-past-the-outer-frame",
         "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000010 FFFFFFFF FFFFFFFF 00000008 00000001"
         "FFFFFFFF FFFFFFFF 00000000"},
        {"string-longer-than-the-store",
         "A7A7A7A7 FFFFFFFF FFFFFFFF FFFFFFFF 00000008 7FFFFFFF 6162"},
        {"head-link-backwards", "A7A7A7A7 00000004 FFFFFFFF 48454144 00000000"},
        {"head-link-past-the-store", "A7A7A7A7 00001000 FFFFFFFF 48454144 00000000"},
        {"link-at-its-own-record", "A7A7A7A7 00000008 00000008 464F4E54 00000000"},
        {"link-back-to-an-earlier-record",
         "A7A7A7A7 00000008 00000014 464F4E54 00000000 00000008 464F4E54 00000000"},
        {"string-vector-count", "7FFFFFFF 00000000"},
        {"object-list-count", "0000000C 7FFFFFFF 00000000 00000000"},
        {"block-length", "7FFFFFFF 00"},
    };
    // A new row becomes a file of its own, "corrupt-" and the row's name. The lengths in the rows
    // are written out by hand, so a change to a row's bytes means counting its frames again.
    for (const auto& [name, hex] : corrupt)
        Save(target, std::string("corrupt-") + name, Hex(hex));
}

std::string XMLDocument()
{
    OVMemObject memory(0, 1024);
    {
        // The XML writer ends with the inner block, before the memory is copied. Keep that order
        // here: the binary document above is copied while its writer still lives, but neither XML
        // image in this program is taken that way.
        OVXMLOStream writer("Document", memory);
        StoredObjects objects = FilledObjects();
        objects.Write(writer);
    }
    return BytesOf(memory);
}

void WriteXMLSeeds()
{
    const std::string document = XMLDocument();
    // The stream target and the cursor target read the same kind of input, so both get the one
    // document, and below both get each damaged one.
    Save("xml_stream", "valid-document", document);
    Save("xml_cursor", "valid-document", document);

    // The XML tests' documents the parser or the stream refuses or reads
    // in part.
    std::string bomb = "<!DOCTYPE r [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Each entity names the one below it ten times. a0 has 10 characters, a1 has 100, and a9 has
    // ten to the tenth, ten billion, out of a document of a few hundred bytes; a parser that
    // expands it without a limit runs out of memory.
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int j = 0; j < 10; ++j)
            body += "&a" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY a" + std::to_string(i) + " \"" + body + "\">";
    }
    bomb += "]><r>&a9;</r>";
    // The contents are std::string and not char pointers for two reasons: the entity document is
    // built at run time, and the "nul" row has a zero byte inside. Its length is counted by hand:
    // three characters, the zero and four more make 8.
    const std::pair<const char*, std::string> corrupt[] = {
        {"unclosed", "<a>"},
        {"mismatched", "<a></b>"},
        {"two-roots", "<a/><b/>"},
        {"repeated-attribute", "<a x=\"1\" x=\"2\"/>"},
        {"undefined-entity", "<a>&undefined;</a>"},
        {"bad-utf8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xFF\xFE</a>"},
        {"nul", std::string("<a>\0</a>", 8)},
        {"control-character", "<a>\x01</a>"},
        {"external-entity", "<!DOCTYPE r [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><r>a&e;b</r>"},
        {"external-dtd", "<!DOCTYPE r SYSTEM \"file:///nonexistent.dtd\"><r>text</r>"},
        {"entity-expansion", bomb},
        {"odd-values",
         "<r><Number>abc</Number><Bool>TRUE</Bool><Empty/><Rect Left=\"1\" Top=\"x\"/>"
         "<Old><Size>1</Size><String0>x</String0></Old></r>"},
        {"string-vector-gaps",
         "<r><Gap><Size>4</Size><String3>d</String3><String0>a</String0>"
         "<String02>no</String02><String2>c</String2><String9>beyond</String9></Gap>"
         "<Huge><Size>2000000000</Size><String0>a</String0></Huge>"
         "<Negative><Size>-4</Size><String0>a</String0></Negative></r>"},
        {"plain-text", "plain text"},
        {"float", "<r><Scale>1.5</Scale></r>"},
    };
    for (const auto& [name, bytes] : corrupt) {
        Save("xml_stream", std::string("corrupt-") + name, bytes);
        Save("xml_cursor", std::string("corrupt-") + name, bytes);
    }
}

void WriteTextSeeds()
{
    OVMemObject memory(0, 1024);
    {
        OVOTextStream writer(memory);
        writer.WriteLine("FADE IN:", true);
        writer.WriteLong(-42);
        // The blanks are writes of their own, so that -42, 7 and the rectangle are parted whatever
        // the number writers put out.
        writer.WriteStdString(" ");
        writer.WriteInt16(7);
        writer.WriteStdString(" ");
        writer.WriteRect({1, 2, 10, 20});
        writer.WriteLine("", false);
        // A list as the text form has it, a count and then as many words. The huge-count seed
        // below has the same shape, but promises 2000000000 words and gives two.
        writer.WriteLine("2 one two", false);
    }
    Save("text_stream", "valid-text", BytesOf(memory));
    // The first three numbers do not fit 32 bits: one is far too great, one is a step below the
    // least value, -2147483648, and one a step above the greatest, 2147483647. Signs without
    // digits, a number with letters behind it and mixed line ends follow.
    Save("text_stream", "corrupt-numbers-out-of-range",
         "99999999999 -2147483649 2147483648 + - 12abc\r\n\n\n");
    Save("text_stream", "corrupt-huge-vector-count", "2000000000 a b\n");
    // Binary bytes among the text seeds: a length of 9 with a single byte after it.
    Save("text_stream", "corrupt-binary-string-length", Hex("00000009 61"));
}

void WriteResourceSeeds(const std::filesystem::path& sourceRoot)
{
    // The project's own resource file, taken from the source folder given as the second argument,
    // so the seed follows the file when the resources change.
    Save("string_resources", "valid-core",
         ReadWholeFile(sourceRoot / "resources/Data/Resources/Core.txt"));
    // The doubled backslash leaves a backslash and a "t" in the file, the escape that the resource
    // format itself has to resolve. The damaged lines below hold real tab characters instead.
    Save("string_resources", "valid-escapes", "// c\n##Core\nFirst\n\nSecond\\tTab\n");
    // Slashes and number signs at the places where they almost make a comment or a name line, with
    // carriage returns alone and in pairs with line feeds. The text ends in a single backslash, an
    // escape with nothing after it.
    Save("string_resources", "corrupt-markup-lines",
         "##Odd\r\n/\r\n //x\r\n#\r\n#x\r\n//\r\n\t tabbed \r\n50%\\\\\rlast\\");
    // A name followed at once by another name line, a bare mark without a name, and a name with
    // blanks on both sides.
    Save("string_resources", "corrupt-names", "##One\nx\n##Two\n##\n## Spaced \n");
}

void WriteTableSeeds(const std::filesystem::path& sourceRoot)
{
    const std::string target = "string_tables";
    Save(target, "valid-strings", ReadWholeFile(sourceRoot / "resources/Strings.plist"));
    // One dictionary with a comment, padded text, a CDATA section, an empty string element and
    // values that are not strings (a number, a flag, a nested dictionary and a list), so a reader
    // meets each of these between ordinary keys.
    Save(target, "valid-every-value",
         "<plist><dict><!-- note --><key>Plain</key><string>  padded\ttext </string>"
         "<key>Data</key><string><![CDATA[<raw> & more]]></string><key>Self</key><string/>"
         "<key>Count</key><integer>3</integer><key>Flag</key><true/>"
         "<key>Nested</key><dict><key>Inner</key><string>x</string></dict>"
         "<key>List</key><array><string>x</string></array></dict></plist>");
    // The string-table tests' damaged lists.
    const std::pair<const char*, const char*> corrupt[] = {
        {"array-at-the-top", "<plist><array><string>a</string></array></plist>"},
        {"two-values-in-plist", "<plist><dict/><dict/></plist>"},
        {"unclosed", "<plist><dict><key>k</key><string>v</string>"},
        {"mismatched-tags", "<plist><dict><key>k</key><string>v</key></dict></plist>"},
        {"key-without-value", "<plist><dict><key>k</key></dict></plist>"},
        {"element-in-a-string", "<plist><dict><key>k</key><string>a<b/></string></dict></plist>"},
        {"text-after-the-dictionary", "<plist><dict/>stray</plist>"},
        {"internal-entity",
         "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict><key>k</key><string>&e;</string>"
         "</dict></plist>"},
        {"undeclared-entity", "<plist><dict><key>k</key><string>&e;</string></dict></plist>"},
    };
    // The second column may be a char pointer here, unlike in the XML table above, because no row
    // holds a zero byte or is put together at run time.
    for (const auto& [name, bytes] : corrupt)
        Save(target, std::string("corrupt-") + name, bytes);
}

// Made before any preference store is installed, so that the objects read
// and write nothing but the seeds.
void WriteAppPrefsSeeds()
{
    const std::string target = "app_prefs";
    // Writes the settings object in its frame through a plain stream. Both seeds made from objects
    // go through here; the older and the damaged ones are spelled out in hex because the present
    // writer does not produce them.
    auto image = [](OVAppPrefs& prefs) {
        OVMemObject memory(0, 256);
        {
            OVOStream writer(memory);
            writer.WriteObject(prefs);
        }
        return BytesOf(memory);
    };
    {
        OVAppPrefs defaults;
        Save(target, "valid-defaults", image(defaults));
    }
    {
        OVAppPrefs changed;
        changed.SetInt1(-7);
        changed.SetElementShortcuts(true);
        changed.SetBlackOnWhite(false);
        changed.mCapitalize = false;
        changed.SetMigrateDictionaries(false);
        Save(target, "valid-changed", image(changed));
    }
    // Written by a version that stopped after field 11.
    Save(target, "valid-older-eleven-fields",
         Hex("0000001C 00000004 0001 0000 00000005 0001 0001 000003E8 0001 0001 0001 0000"));
    // The damaged values of the settings tests.
    Save(target, "corrupt-cut-inside-a-field", Hex("0000000A FFFFFFF9 0000 0001 0009"));
    // The frame claims 256 bytes (100 in hex) and six follow.
    Save(target, "corrupt-frame-past-the-end", Hex("00000100 00000004 0001"));
    // The outer frame is right: 24 in hex is 36, the 28 bytes of the eleven fields in the older
    // seed above and the two words after them. Only the inner length, 7FFFFFFF, runs past the end,
    // so a check of the outer frame alone does not find it.
    Save(target, "corrupt-printer-frame-past-the-end",
         Hex("00000024 00000004 0001 0000 00000005 0001 0001 000003E8 0001 0001 0001 0000 "
             "7FFFFFFF 00000000"));
}

// The number of recent documents under "RcnT": one big-endian number in
// its frame, and the damaged values of the recent-documents tests.
void WriteRecentMaximumSeeds()
{
    const std::string target = "recent_maximum";
    // The first word is the frame's length, four bytes, and the second is the number, F for
    // fifteen.
    Save(target, "valid-fifteen", Hex("00000004 0000000F"));
    Save(target, "valid-three", Hex("00000004 00000003"));
    // The frame promises four bytes and two are there. The seed after it has a whole number, but a
    // frame of 16 bytes around it.
    Save(target, "corrupt-cut-inside-the-number", Hex("00000004 0000"));
    Save(target, "corrupt-frame-past-the-end", Hex("00000010 00000003"));
    // From here the frame and the size agree and the value is what is wrong: the greatest signed
    // 32-bit number, then -2. The last seed has a frame of length zero and no number at all.
    Save(target, "corrupt-out-of-range", Hex("00000004 7FFFFFFF"));
    Save(target, "corrupt-negative", Hex("00000004 FFFFFFFE"));
    Save(target, "corrupt-empty-frame", Hex("00000000"));
}

void WriteSettingsSeeds()
{
    // Installs the preference factory and store for the whole process. The application settings
    // seeds must be made before this, which is why main calls WriteAppPrefsSeeds earlier.
    OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
    OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    // The store's path comes from the bundle's identifier, the same way for the removal here and
    // for the reading below. The seed is the very file the preference classes leave behind.
    const QString path = OMPreference::GetStorePath(OMCBundle().GetIdentifierString());
    // Values left by an earlier run would otherwise end up in the seed. That the file does not
    // exist yet is no error: remove then just returns false.
    std::filesystem::remove(QStringToNativePath(path));
    {
        // One value of each kind the store can hold, with the font map as one more client. The
        // block ends both objects before the file is read, so nothing they do at their end is
        // missed.
        OVPreference preference;
        preference.SetString("Text", "Caf\x8E");
        preference.SetBool("Flag", true);
        preference.SetInt("Number", -5);
        preference.SetColor("Color", OVColor(1, 2, 65535));
        preference.SetRect("Rect", {1, 2, 300, 400});
        preference.SetStringMap("Map", {{"a", "1"}, {"b", "two"}});
        preference.SetDirectory("Folder", OVDirectorySpec(new OMDirectorySpec("/tmp")));
        preference.SetWindowRect("Window", {10, 20, 640, 480});
        OVFontMappingMgr fontMap;
        fontMap.Save();
    }
    Save("settings", "valid-every-type", ReadWholeFile(QStringToNativePath(path)));
    // Written by hand in the store's INI form: words that are nearly flags, a rectangle with too
    // few numbers and cut-off encoded values. Each doubled backslash is one backslash in the file.
    Save("settings", "corrupt-odd-values",
         "[General]\nOn=true\nOff=false\nShouting=TRUE\nOdd=maybe\n"
         "Number=@ByteArray(\\x1)\nColor=@Variant(\\0\\0\\0\\b)\nWindow=1 2 x\n"
         "Rect=@Variant(\\0\\0\\0\\b\\0\\0\\0\\x1\\0\\0\\0\\x2\\0X)\n");
}

void WriteClipboardSeeds()
{
    Save("clipboard_text", "valid-plain", "INT. HOUSE - DAY\r\nJohn enters.\n");
    // Accented letter, curly quotes and ellipsis as UTF-8, two or three bytes each, where Mac
    // Roman has a single byte for each of them.
    Save("clipboard_text", "valid-accents",
         "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE2\x80\xA6");
    // The same word as above, but with a plain "e" and a combining accent after it: two code
    // points for one visible letter.
    Save("clipboard_text", "valid-decomposed-accent", "Cafe\xCC\x81");
    // A three-byte character, a four-byte one beyond the first 65536 code points, which takes a
    // surrogate pair in UTF-16, and a currency sign.
    Save("clipboard_text", "valid-outside-mac-roman", "\xE4\xB8\xAD \xF0\x9F\x98\x80 \xE2\x82\xAC");
    // Each group breaks UTF-8 in another way: bytes that never occur in it, sequences of two,
    // three and four bytes cut short, a surrogate encoded as a character, and a slash in an
    // overlong form.
    Save("clipboard_text", "corrupt-malformed-utf8",
         "\xFF\xFE a \xC3 \xE2\x82 \xF0\x9F\x98 \xED\xA0\x80 \xC0\xAF");
}

// An engine document with the text, saved through memory with every
// default key.
std::string EngineStream(const std::string& text)
{
    // The engine is used directly here, without the text classes. The memory globals come first
    // because the engine's globals are built on them, and the document comes last; each needs the
    // one made before it.
    quire_memory_globals memory{};
    quire_init_memory_globals(&memory, 0);
    quire_globals globals{};
    quire_init_globals(&globals, &memory);
    quire_document_ref document = quire_new_default_document(&globals);
    // For an empty text the insertion is left out, so the "valid-empty-document" seed is a
    // document nothing was ever put into.
    if (!text.empty())
        quire_insert_text(document, text.data(), static_cast<std::int32_t>(text.size()), 0, 0, 0,
                          0);
    quire_memory_ref out = quire_new_memory(&memory, 1, 0, 0, true);
    std::int32_t position = 0;
    // Saving and ending the save share one position: the first call leaves it where its output
    // stopped and the second goes on from there. Without the second call the stream would lack its
    // end.
    quire_save_document(document, &position, nullptr, 0, quire_memory_output, out, 0);
    quire_terminate_save(document, &position, quire_memory_output, out);
    const auto* bytes = reinterpret_cast<const char*>(quire_memory_data(out));
    // The bytes are copied while the engine's memory still exists; the pointer goes into that
    // memory and is of no use once it is disposed of below.
    std::string stream(bytes, bytes + quire_get_memory_byte_size(out));
    // Taken down against the order of making: the output memory and the document while the globals
    // still stand, then the engine's globals, then the memory globals under them.
    quire_dispose_memory(out);
    quire_dispose_document(document);
    quire_shutdown_globals(&globals);
    quire_shutdown_memory(&memory);
    return stream;
}

void WriteEngineSeeds()
{
    const std::string empty = EngineStream("");
    const std::string scene = EngineStream("INT. HOUSE - DAY\rJOHN\rHello there.\r");
    Save("keyed_document", "valid-empty-document", empty);
    Save("keyed_document", "valid-scene", scene);
    // Two complete streams back to back, so a reader has to stop at the end of the first and not
    // take the second for more of it.
    Save("keyed_document", "valid-two-streams", scene + empty);
    // A record head in readable hexadecimal: the key FFFF, then the length 00000006 for the six
    // bytes of data, which are 01, the characters 77AA and 03. The literal is broken after \x01
    // because the compiler would otherwise take the digits behind it into the escape.
    const std::string header = "FFFF0000000600020001\x01"
                               "77AA\x03";
    const std::string end = "FFFE0000000600020001\x01"
                            "77AA\x03";
    // The stream starts with a record of key 5 where the sound streams start with FFFF. Its own
    // length, 5, is right, so the order of the records is what is wrong with it.
    Save("keyed_document", "corrupt-first-key-5",
         "00050000000500000002" + Hex("02 30 81 81 03") + end);
    // After a sound header a record claims 7FFFFFF0 bytes and brings three.
    Save("keyed_document", "corrupt-length-past-end",
         header + "00047FFFFFF000000002" + Hex("02 30 03"));
    // Seven characters of a record head that should have twenty, so the stream ends in the middle
    // of the length.
    Save("keyed_document", "corrupt-header-cut-short", header + "0004000");
    // The length is right, five bytes of data, but the last field of the head and the data inside
    // ask for far more than there is.
    Save("keyed_document", "corrupt-huge-counts",
         header + "0001000000050FFFFFFF" + Hex("02 31 C2 FF 03") + end);

    Save("packed_data", "valid-numbers", Hex("01 30 01 46 46 01 2D 31 02 32 30 30 30 31 C2 05 03"));
    Save("packed_data", "valid-runs-and-repeats", Hex("01 37 00 33 2C 61 62 63 82 C1 7F 81 03"));
    Save("packed_data", "valid-memory-blocks", Hex("02 31 82 02 2D 37 03 00 33 2C 78 79 7A 03 03"));
    Save("packed_data", "corrupt-run-past-end", Hex("00 46 46 2C 61 62"));
    Save("packed_data", "corrupt-unknown-code", Hex("02 31 07 02 31 03"));
    // The bytes stop right after C1, so the count that belongs to the repeat would lie past the
    // end.
    Save("packed_data", "corrupt-repeat-without-count", Hex("01 31 C1"));
}

} // namespace

namespace {

// A text's engine data with its settings bundle after it, as a text object
// writes itself.
class SeedText : public OVQuireWrapper
{
public:
    // The hook for what follows the engine's data when the text writes itself. Without this
    // override the seed would hold the engine data alone, and a reader of text objects would find
    // no settings behind it.
    void WriteExtraData(OVOStream& stream) override { stream.WriteObject(mData); }

    // Filled by WriteTextObjectSeeds before the text is written; the hook above only passes it on
    // as it stands at that moment.
    OVQuireData mData;
};

void WriteTextObjectSeeds()
{
    const std::string target = "text_objects";
    // Must come before the text: its engine document is used straight away for the insertion.
    StartQuireEngine();
    SeedText text;
    const std::string bytes = "Hello\rA second paragraph.";
    quire_insert_text(text.GetQuireRef(), bytes.data(), static_cast<std::int32_t>(bytes.size()), 0,
                      2, 0, 0);
    // One word in the spelling data, so that this list in the stored bundle is not empty.
    text.mData.mSpellCheckData.GetIgnoreWords().insert("Helo");
    OVMemObject memory(0, 1024);
    {
        OVODataStream writer(memory);
        writer.WriteObject(text);
    }
    Save(target, "valid-text", BytesOf(memory));
}

// A paged text's page data and its header manager, as the text writes them
// after its settings, and damaged forms of them.
void WritePageSeeds()
{
    const std::string target = "page_data";
    StartTextPlatform();
    const auto written = [](OVStreamObject& object) { return DataStreamBytes(object); };
    OVMultiPageData pages;
    // The unchanged page data is kept as a string because the damaged forms below are made by
    // cutting and patching it.
    const std::string plain = written(pages);
    Save(target, "valid-page-data", plain);

    OVMultiPageData edited;
    edited.mPageView = false;
    edited.mTopMargin = 90;
    edited.mHeaderMgr.SetDrawFooter(true);
    edited.mHeaderMgr.SetFirstPageNumber(3);
    OVEmbeddedHeaderObject date(GetHeaderFieldLabel(kHeaderFieldDate), kHeaderFieldDate);
    OVQuireText& footer = edited.mHeaderMgr.GetFooter();
    // The field goes in first and the words are then put in front of it, both at offset 0, so the
    // footer reads "Draft of " and then the date.
    footer.InsertEmbeddedRef(date, OVTextPosition(0), false);
    footer.ReplaceText("Draft of ", OVRangeSpec(0, 0), false, false);
    Save(target, "valid-page-data-with-footer", written(edited));
    // The header manager again without the page data around it, for a reader that starts at the
    // manager.
    Save(target, "valid-header-manager", written(edited.mHeaderMgr));

    // Signature, link, the page data's record head, its frame, the view flag,
    // then the header manager's record head and frame length.
    const std::size_t headerFrame = 8 + 8 + 4 + 2 + 8;
    // Keeps 70 bytes: everything up to the header manager's frame length, the length itself and 36
    // bytes of what it promises.
    Save(target, "corrupt-truncated-header-text", plain.substr(0, headerFrame + 40));
    std::string pastTheEnd = plain;
    // Four bytes replace four bytes, so all later data stays in its place and the frame length is
    // the one thing that changes.
    pastTheEnd.replace(headerFrame, 4, Hex("7FFFFFF0"));
    Save(target, "corrupt-header-frame-past-the-end", pastTheEnd);
}

// A scrap with fields of a later kind after the plain ones.
class LaterKindScrap : public OVQuireScrapText
{
public:
    // The kind has to differ from that of a plain scrap: a reader of plain scraps can learn from
    // it that more may follow than it knows.
    LaterKindScrap() { mKind = kScriptScrap; }
    void Write(OVOStream& stream) override
    {
        // The plain fields go first and unchanged, and the extra ones after them. A reader that
        // knows the plain kind can so read its own part and leave the rest.
        OVQuireScrapText::Write(stream);
        stream.WriteLong(3);
        stream.WriteStdString("scene data");
    }
};

// Styled scraps as the clipboard holds them (one framed object), and the
// damaged ones the tests paste.
void WriteScrapSeeds()
{
    const std::string target = "clipboard_scrap";
    StartTextPlatform();
    const auto written = [](OVStreamObject& object) { return StreamBytes(object); };
    OVQuireText source(nullptr, nullptr);
    // The first sentence pair is 31 characters, so its return is at 31 and the next paragraph
    // starts at 32. The ranges below are counted from this text and must be counted again if it
    // changes.
    source.ReplaceText("Hello there. A second sentence.\rNext paragraph.", OVRangeSpec(0, 0), false,
                       false);
    // From inside the first sentence to just before the last full stop, so the scrap neither
    // starts nor ends at a paragraph's edge.
    std::unique_ptr<OVQuireScrapText> words = source.CopyToNewScrap(OVRangeSpec(6, 30));
    Save(target, "valid-words", written(*words));
    // Offset 32 takes in the return, which makes this a whole paragraph and not just its words.
    std::unique_ptr<OVQuireScrapText> paragraph = source.CopyToNewScrap(OVRangeSpec(0, 32));
    Save(target, "valid-whole-paragraph", written(*paragraph));
    // A text view's drag of a selection across a paragraph end carries the
    // same stream under its private drag type; a drop reads it as a paste.
    std::unique_ptr<OVQuireScrapText> dragged = source.CopyToNewScrap(OVRangeSpec(13, 37));
    // The range 13 to 37 holds the second sentence, the return and the first word of the next
    // paragraph, so the paragraph's end lies in the middle of the scrap.
    Save(target, "valid-drag-selection", written(*dragged));

    LaterKindScrap later;
    // CopyRange returns an owning pointer and release gives it up, so from here the scrap has to
    // own the text.
    later.SetText(source.CopyRange(OVRangeSpec(33, 37)).release());
    Save(target, "valid-later-kind", written(later));

    // A marker range in the text's spelling data, so that its count can be
    // found and made larger than the bytes left.
    std::unique_ptr<OVQuireScrapText> counted = source.CopyToNewScrap(OVRangeSpec(0, 5));
    // The cast is to a reference, so a scrap whose text is of another class throws std::bad_cast
    // at once. The range's two numbers are chosen to be easy to find again in the written bytes.
    dynamic_cast<OVQuireText&>(*counted->GetText())
        .GetSpellCheckData()
        ->GetIgnoreRanges()
        .AddRange({0x11223344, 0x55667788});
    std::string countPastTheEnd = written(*counted);
    // Found by its eight bytes, as the writer stores both numbers with the high byte first. The
    // count of ranges is the word right before the first range, hence the step back of four.
    const std::size_t marker = countPastTheEnd.find(Hex("1122334455667788"));
    // The second test keeps the step back from going in front of the string. Without a match the
    // scrap is saved as it was written.
    if (marker != std::string::npos && marker >= 4)
        countPastTheEnd.replace(marker - 4, 4, Hex("7FFFFFFF"));
    Save(target, "corrupt-count-past-the-end", countPastTheEnd);
    // The outer frame of 8 bytes is right and holds the kind and the text's frame length, 7FFF,
    // with no text after it.
    Save(target, "corrupt-text-frame-past-the-end", Hex("00000008 00000001 00007FFF"));
    // All lengths are right here: 18 in hex is 24, two words and the 16 letters, and 10 in hex is
    // those 16. The engine is so handed data that passes each size check and means nothing.
    Save(target, "corrupt-engine-data", Hex("00000018 00000001 00000010") + "junkjunkjunkjunk");
}

// The script's paragraph runs: a scene heading's run with its cast, a
// bookmarked and a numbered paragraph.
void AddScriptRuns(OVSPParagraphDataMgr& manager)
{
    // Each run is filled before the next one is inserted, so no pointer is used after an insertion
    // that might move the runs.
    OVSPParagraphRun* scene = manager.InsertRunAt(0);
    *scene = OVSPParagraphRun({0, 17}, "1", "", "", 3, "John comes home.");
    scene->SetTitle("Homecoming");
    scene->SetColorIndex(2);
    // One cast member with a text and the flag on, one with an empty text and the flag off.
    scene->AddCastMember("john", "arrives", true);
    scene->AddCastMember("Mary", "", false);
    OVSPParagraphRun* marked = manager.InsertRunAt(17);
    // The runs meet without gap or overlap: 0 to 17, 17 to 22, 22 to 40. InsertRunAt gets the same
    // offset as the start of the range set afterwards.
    marked->SetRange({17, 22});
    marked->SetBookmark("Caf\x8E");
    OVSPParagraphRun* numbered = manager.InsertRunAt(22);
    numbered->SetRange({22, 40});
    numbered->SetNumber("2A");
    numbered->SetLabel("A");
}

void WriteParagraphRunSeeds()
{
    const std::string target = "paragraph_runs";
    {
        OVMemObject memory(0, 1024);
        OVODataStream writer(memory);
        OVSPParagraphDataMgr manager;
        // The same runs go into both seeds, so the two files differ by the stream class alone.
        AddScriptRuns(manager);
        writer.WriteObject(manager);
        Save(target, "valid-script-runs", BytesOf(memory));
    }
    {
        OVMemObject memory(0, 1024);
        OVOStream writer(memory);
        OVSPParagraphDataMgr manager;
        AddScriptRuns(manager);
        writer.WriteObject(manager);
        Save(target, "valid-plain-runs", BytesOf(memory));
    }
    // The runs the unit tests read by hand: an older run that stops after
    // its legacy value, names that differ only in case, and damaged runs.
    Save(target, "valid-older-run-then-cast",
         Hex("00000055 00000002"
             "00000019 00000000 00000005 00000000 00000001 41 00000000 00000007"
             "00000030 00000005 00000009 00000000 00000000 00000000 00000000"
             "00000000 00000000 00000003 00000002 4A4F 0001 00000000"));
    // The lengths nest. 4A in hex is 74: the count, the run's length word and the run, 42 in hex
    // or 66 bytes. The run is 36 bytes of fields and two cast members of 15 bytes, each with a
    // length and four letters, a two-byte value, and a length and one letter.
    Save(target, "valid-names-in-two-cases",
         Hex("0000004A 00000001 00000042"
             "00000000 00000005 00000000 00000000 00000000 00000000"
             "00000000 00000000 FFFFFFFF"
             "00000004 6D617279 0000 00000001 61"
             "00000004 4D415259 0001 00000001 62"));
    // The outer lengths fit, so that a reader gets as far as the inner one that does not. In the
    // first row 34 in hex is 52: the count, a sound run of 40 bytes with its length word, and
    // eight bytes of the next run, whose own length claims 256.
    const std::pair<const char*, const char*> corrupt[] = {
        {"run-length-past-the-data",
         "00000034 00000002"
         "00000024 00000000 00000005 00000000 00000000 00000000 00000000 00000000 00000000 FFFFFFFF"
         "00000100 00000005"},
        {"run-count", "00000008 7FFFFFFF 00000000"},
        {"number-past-the-run", "00000014 00000001 0000000C 00000000 00000005 00000010 41424344"},
        {"cast-name-past-the-run",
         "00000031 00000001 00000029 00000000 00000005 00000000 00000000 00000000 00000000"
         "00000000 00000000 FFFFFFFF 00000009 41"},
    };
    for (const auto& [name, hex] : corrupt)
        Save(target, std::string("corrupt-") + name, Hex(hex));
}

} // namespace

// The script data's lists: elements, characters and actors.
#include "OVActor.h"
#include "OVCharacter.h"
#include "OVElementList.h"

namespace {

// Makes the three lists and hands them to the caller's function, so the binary and the XML seeds
// hold the same data. The list objects only point to the vectors, and both are locals: the
// function must finish writing before it returns and must not keep them.
template <class Writer> void WriteScriptLists(Writer&& write)
{
    OVElement montage;
    montage.SetName("Montage");
    montage.SetPaginateAs("Action");
    montage.SetReturnKey("Action");
    montage.SetShortcut("9");
    // Each element sets something else besides its name: the first its links to other elements and
    // a style sheet, the second an indent, the third a font style. What is not set is stored with
    // its default.
    montage.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(11, 11, true));
    OVElement dialogue;
    dialogue.SetName("Dialogue");
    dialogue.GetParagraphSpec().SetLeftIndent(180);
    OVElement character;
    character.SetName("Character");
    character.GetFontSpec().SetStyle(kAllCapsStyle);
    std::vector<OVElement> elements = {montage, dialogue, character};
    std::vector<OVCharacter> characters = {OVCharacter("JOHN"), OVCharacter("Zo\x8E")};
    // The actor is named and not pointed to. "Alex" is also the first entry of the actor list
    // below, so the name can be found there; the second character has no actor.
    characters[0].SetActor("Alex");
    std::vector<OVActor> actors = {OVActor("Alex", OVVoiceSpec("vo1", "MSSam", 2, 3, 1, 36)),
                                   OVActor("Narrator")};
    OVStreamObjectVector<OVElement> elementList(&elements);
    OVStreamObjectVector<OVCharacter> characterList(&characters);
    OVStreamObjectVector<OVActor> actorList(&actors);
    write(elementList, characterList, actorList);
}

void WriteScriptListSeeds()
{
    const std::string target = "script_lists";
    {
        OVMemObject memory(0, 1024);
        OVODataStream writer(memory);
        // Elements, characters, actors: the script_lists target reads the lists in this order, and
        // nothing in the binary form tells a list that comes at the wrong place.
        WriteScriptLists([&](auto& elements, auto& characters, auto& actors) {
            writer.WriteObject(elements);
            writer.WriteObject(characters);
            writer.WriteObject(actors);
        });
        Save(target, "valid-data-lists", BytesOf(memory));
    }
    {
        OVMemObject memory(0, 1024);
        OVOStream writer(memory);
        WriteScriptLists([&](auto& elements, auto& characters, auto& actors) {
            writer.WriteObject(elements);
            writer.WriteObject(characters);
            writer.WriteObject(actors);
        });
        Save(target, "valid-plain-lists", BytesOf(memory));
    }
    {
        OVMemObject memory(0, 1024);
        {
            OVXMLOStream writer("Lists", memory);
            WriteScriptLists([&](auto& elements, auto& characters, auto& actors) {
                // In XML the name finds the list. The three names must be those that the
                // script_lists target asks for.
                WriteNamedObject(writer, "Elements", elements);
                WriteNamedObject(writer, "Characters", characters);
                WriteNamedObject(writer, "Actors", actors);
            });
        }
        Save(target, "valid-xml-lists", BytesOf(memory));
    }
    // The counts the unit tests refuse, and an XML item left out.
    const std::pair<const char*, const char*> corrupt[] = {
        {"negative-count", "00000008 FFFFFFFF 00000000"},
        {"count-past-the-data", "00000008 7FFFFFFF 00000004"},
    };
    // Both counts stand in a frame of 8 bytes that is right: -1 in the first row, 7FFFFFFF in the
    // second.
    for (const auto& [name, hex] : corrupt)
        Save(target, std::string("corrupt-") + name, Hex(hex));
    Save(target, "corrupt-xml-negative-count",
         "<Lists><Characters><VectorSize>-1</VectorSize></Characters></Lists>");
    // Three items are announced, but there are only the first and the third. A reader has to do
    // without Object_2 and still find Object_3.
    Save(target, "valid-xml-missing-item",
         "<Lists><Elements><VectorSize>3</VectorSize><Object_1>Action</Object_1>"
         "<Object_3>Shot</Object_3></Elements></Lists>");
}

} // namespace

// The scene views' and the navigator's objects of the script's data bundle.
#include "OVCharacter.h"
#include "OVIndexCardPrefs.h"
#include "OVSceneSummaryEmbedRef.h"
#include "OVVoicePrefs.h"

namespace {

// Saves the object twice, as a data stream under "valid-" and the name, and as a plain stream with
// "-plain" at the end, so one call covers both ways these objects are read.
void SaveSceneViewSeed(const std::string& name, OVStreamObject& object)
{
    for (const bool dataStream : {true, false}) {
        OVMemObject memory(0, 1024);
        if (dataStream) {
            OVODataStream writer(memory);
            writer.WriteObject(object);
        } else {
            OVOStream writer(memory);
            writer.WriteObject(object);
        }
        Save("scene_view_data", "valid-" + name + (dataStream ? "" : "-plain"), BytesOf(memory));
    }
}

void WriteSceneViewSeeds()
{
    // Left just as constructed, so the seed shows the defaults; the arranged object next to it
    // changes some of the fields.
    OVIndexCardPrefs newCards;
    SaveSceneViewSeed("new-index-card-prefs", newCards);
    OVIndexCardPrefs arranged;
    arranged.mCardsAcross = 5;
    arranged.mViewMode = 4;
    arranged.mOpenNavigator = true;
    arranged.mWindowState = OVWindowState(0, {10, 20, 300, 400}, true);
    SaveSceneViewSeed("arranged-index-card-prefs", arranged);
    OVSceneSummaryEmbedRef summary("Caf\x8E at dawn.\rThey meet.");
    SaveSceneViewSeed("scene-summary", summary);
    OVVoicePrefs voices;
    voices.SetNarratorElements({"ACTION", "SCENE HEADING"});
    OVCharacter narrator;
    narrator.SetActor("Alex");
    voices.SetNarrator(narrator);
    SaveSceneViewSeed("voice-prefs", voices);
    // The unit tests' damaged and older inputs, as plain streams.
    const std::pair<const char*, const char*> inputs[] = {
        {"corrupt-index-card-font-frame", "00000100 00000007 56657264616E61"},
        {"corrupt-summary-length-past-the-frame",
         "00000014 00000007 00000000 00000000 00000005 61626364 65666768"},
        {"corrupt-voice-set-count", "00000008 00000004 7FFFFFFF"},
        {"corrupt-narrator-actor-length",
         "00000008 00000004 00000000 0000000C 00000000 00000009 416C6578"},
        {"valid-older-summary-without-text", "0000000C 00000007 00000000 00000000"},
        {"valid-voice-set-flag-on",
         "00000029 00000025 00000002 0000000C 00000006 414354494F4E 0000"
         "0000000D 00000007 47454E4552414C 0001 0000000C 00000000 00000004 416C6578"},
    };
    // Damaged and sound inputs share this table, so the names carry their prefix themselves and
    // none is added. In the summary row the five letters asked for do exist, but behind the frame
    // of 20 bytes, so the frame and not the end of the data must set the limit.
    for (const auto& [name, hex] : inputs)
        Save("scene_view_data", name, Hex(hex));
}

} // namespace

namespace {

// The production features' stored forms in the script's data bundle, each
// as a saved document holds it and as a plain stream, with older data and
// the damaged inputs of their tests.
void WriteProductionSeeds()
{
    const std::string target = "production_data";
    // Two files for each object, "valid-" for the document form and "valid-plain-" for the plain
    // stream. The object is written twice, so writing must not change it.
    auto save = [&](const std::string& name, OVStreamObject& object) {
        OVMemObject document(0, 1024);
        {
            OVODataStream writer(document);
            writer.WriteObject(object);
        }
        Save(target, "valid-" + name, BytesOf(document));
        OVMemObject plain(0, 1024);
        {
            OVOStream writer(plain);
            writer.WriteObject(object);
        }
        Save(target, "valid-plain-" + name, BytesOf(plain));
    };
    OVMacroObject macro;
    macro.SetName("CUTTO");
    macro.SetText("CUT TO:");
    macro.SetElement("Transition");
    macro.SetTransition("Scene Heading");
    macro.SetShortcut("1111");
    // Two literals, because in one the letters "Ac" after \xFF would be read as further
    // hexadecimal digits of the escape. The name so stands between two FF bytes.
    macro.SetActivateIn("\xFF"
                        "Action\xFF");
    save("macro", macro);
    OVRevisionMgr revisions;
    // Gives the manager a revision to store; one with an empty list would leave the reading of the
    // entries untried.
    revisions.CreateDefaultRevision();
    revisions.SetShowAllRevisionMarks(true);
    save("revisions", revisions);
    OVLockedPageMgr pages;
    // Three pages with rising offsets, where one of the two numbers after the offset is changed at
    // a time.
    pages.SetLockedPagesList({{0, 0, 0, ""}, {120, 1, 0, ""}, {200, 0, 1, ""}});
    save("locked-pages", pages);
    OVScriptNoteMgr notes(nullptr);
    OVNoteMarker kind;
    kind.SetName("Idea");
    kind.SetMarker('!');
    notes.GetNoteMarkers().push_back(kind);
    notes.SetScriptNotesHidden(true);
    save("note-manager", notes);
    // A note's body is a text object: a paint surface and notifications on
    // the platform's timers.
    OVGraphicsFactory::SetInstance(new OMGraphicsFactory);
    OVPeriodicActionFactory::SetInstance(new OMPeriodicActionFactory);
    StartQuireEngine();
    OVScriptNote note(3);
    note.GetText()->InsertTextAt("Call the actor.", 0);
    note.SetType("Casting");
    note.SetName("Who");
    note.SetColor(kColorOrange);
    save("note", note);
    // Taken down against the order in which they were put in place. WriteScriptTextSeeds, the next
    // writer that needs the text platform, starts it for itself.
    OVNotificationCenter::DeleteInstance();
    OVPeriodicActionFactory::DeleteInstance();
    OVGraphicsFactory::DeleteInstance();
    OVMoreContinued more;
    more.SetDialogueBottom("(MORE)");
    more.SetDialogueTop("(CONT'D)");
    save("more-continued", more);
    OVDeletionMgr deletions;
    // The first run is there twice and the last one starts before them, so the stored list is
    // neither sorted nor free of repeats.
    deletions.SetDeletionRuns({{10, 1}, {10, 1}, {4, 2}});
    save("deletions", deletions);
    OVSceneNumberMgr numbers;
    save("scene-numbers", numbers);
    // The tests' older and damaged data.
    Save(target, "valid-older-macro", Hex("0000000A 00000001 4E 00000001 54"));
    Save(target, "valid-locked-pages-without-marker",
         Hex("00000034 00000002 00000014 00000000 00000000 00000000 00000000"
             "00000014 00000064 00000000 00000001 00000000"));
    // The outer frames are right, so the inner value is what has to be refused. In "string-length"
    // the frame of B, or 11, bytes is the first length, its one letter, the second length and two
    // letters; only that second length, 7FFFFFFF, lies.
    const std::pair<const char*, const char*> corrupt[] = {
        {"vector-count", "00000008 7FFFFFFF 00000000"},
        {"run-frame-past-the-data", "00000010 00000001 7FFFFFF0 00000000 00000000"},
        {"label-past-the-run", "00000018 00000001 00000010 00000000 00000000 00000000 7FFFFFFF"},
        {"note-body-length", "00000014 0000000C 4F565363726970744E6F7465 7FFFFFFF 00"},
        {"string-length", "0000000B 00000001 4E 7FFFFFFF 5454"},
    };
    for (const auto& [name, hex] : corrupt)
        Save(target, std::string("corrupt-") + name, Hex(hex));
}

} // namespace

// The script text's edit tokens, as a participant sends them: its selection,
// then the token in its frame.
#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVSPTextDelegateToken.h"

namespace {

void WriteTokenSeeds()
{
    const std::string target = "tokens";
    // Takes the token as an rvalue so that the calls below can build it in place. Each file is the
    // selection, without a frame, and then the token in its frame, the order in which the target
    // has to read them.
    const auto save = [&](const std::string& name, OVStreamObject&& token) {
        OVMemObject memory(0, 1024);
        OVOStream writer(memory);
        writer.WriteRange({4, 9});
        writer.WriteObject(token);
        Save(target, "valid-" + name, BytesOf(memory));
    };
    // The same range as the selection written before each token, so the two agree in every seed
    // that uses it.
    const OVGenericRange<int> range{4, 9};
    OVFontDesc font;
    font.SetStyle(kBoldStyle);
    OVParagraphDesc paragraph;
    OVElement element;
    element.SetName("Dialogue");
    // Holds the four letters of the scrap's type and nothing else, so the token carries a scrap
    // that ends before its contents.
    OVMemObject scrap(0, 16);
    scrap.Write("PAG5", 4);
    save("set-text", OVSetTextToken(nullptr, "SetText", true, "\"Hi\"\r", range, true));
    save("style-sheet",
         OVStyleSheetIDToken(nullptr, "SetStyleSheetID", true, OVStyleSheetID(3, -3, true), range));
    save("paragraph", OVParagraphDescToken(nullptr, "ParagraphDesc", true, paragraph, range));
    save("font", OVFontDescToken(nullptr, "FontDesc", true, font, range, true));
    // The same token class under another name and with its last argument off: the name in the
    // token tells the two uses apart.
    save("the-font", OVFontDescToken(nullptr, "TheFontDesc", true, font, range, false));
    save("color", OVColorToken(nullptr, "ForegroundColor", true, kColorRed));
    save("smart-quotes", OVSwitchToken(nullptr, "SmartQuotes", true, true));
    save("type", OVTypeTextToken(nullptr, "TypeText", true, OVString("Caf\x8E")));
    save("delete", OVDeleteTextToken(nullptr, "DeleteText", true, range));
    // A null text is allowed here, so the stored form has to say whether a text follows.
    save("paste-no-text", OVPasteTextToken(nullptr, "PasteText", true, nullptr, range));
    save("insert-dual", OVInsertDualDialogueToken(nullptr, "InsertDualDialogue", true, 5));
    save("apply-element", OVApplyElementToken(nullptr, "ApplyElement", true, element, range, true));
    save("scribefill", OVScribefillEnabledToken(nullptr, "ScribefillEnabled", true));
    save("scrap-memory", OVScrapMemoryPasteToken(nullptr, "ScrapMemoryPaste", true, scrap, range));
    save("char-typed",
         OVCharTypedToken(nullptr, "CharTyped", false, false, true, false, OVString("Return")));
    // A name longer than its frame, and a frame that ends inside the
    // arguments.
    const std::pair<const char*, const char*> corrupt[] = {
        {"name-length", "00000004 00000009 00000008 7FFFFFF0 4142"},
        {"short-frame", "00000004 00000009 0000000E 0000000A 44656C65746554657874 00000001"},
    };
    // Both rows open with the selection 4 to 9, as save writes it. In the second the frame is E,
    // or 14, bytes: the name's length and the ten letters of DeleteText. The word after them lies
    // outside the frame.
    for (const auto& [name, hex] : corrupt)
        Save(target, std::string("corrupt-") + name, Hex(hex));
}

} // namespace

// A script text with a user element, a character and its actor, and its
// bundle alone; and the text cut inside its bundle.
void WriteScriptTextSeeds()
{
    const std::string target = "script_text";
    StartTextPlatform();
    FuzzScript script;
    OVElement montage;
    montage.SetName("Montage");
    // The list takes a copy, so changes to the local element after this line would not reach the
    // script.
    script.mElements.GetElements().push_back(montage);
    OVCharacter john("JOHN");
    john.SetActor("Alex");
    // The character names its actor "Alex" and the next line puts an actor of that name into the
    // list, so the reference can be resolved after reading.
    script.mText.GetTextData().mCharacters.push_back(john);
    script.mText.GetTextData().mActors.emplace_back("Alex");
    script.mText.ReplaceText("MONTAGE\r", OVRangeSpec(0, 0), false, false);
    const auto written = [](OVStreamObject& object) { return DataStreamBytes(object); };
    const std::string text = written(script.mText);
    Save(target, "valid-script-text", text);
    Save(target, "valid-script-data", written(script.mText.GetTextData()));
    // The bundle comes late in the written text, so 60 bytes off the end cut into it. The number
    // must stay smaller than the bundle, or the cut moves into the text before it.
    Save(target, "corrupt-truncated-script-text", text.substr(0, text.size() - 60));
}

// A script's own text with a user element and its scene information; and the
// scene information with a negative count.
#include "OVScript.h"

#include <functional>

void WriteScriptObjectSeeds()
{
    const std::string target = "script_object";
    StartTextPlatform();
    OVScript script;
    OVElement montage;
    montage.SetName("Montage");
    script.GetElementList().GetElements().push_back(montage);
    script.GetText()->ReplaceText("MONTAGE\r", OVRangeSpec(0, 0), false, false);
    // Takes a function and not an object because the scene information is written by a method of
    // the script; DataStreamBytes can only write whole stream objects.
    const auto written = [](const std::function<void(OVODataStream&)>& write) {
        OVMemObject memory(0, 1024);
        {
            OVODataStream writer(memory);
            write(writer);
        }
        return BytesOf(memory);
    };
    const std::string text = written([&](OVODataStream& s) { s.WriteObject(*script.GetText()); });
    const std::string info = written([&](OVODataStream& s) { script.WriteSceneInfo(s); });
    Save(target, "valid-script-object-text", text);
    Save(target, "valid-scene-info", info);
    // A count no writer stores, where the lengths begin.
    std::string negative = info;
    // Offset 8 is the first word after the signature and the link, four bytes each. Four FF bytes
    // make it -1, and the length of the image does not change.
    negative.replace(8, 4, "\xFF\xFF\xFF\xFF");
    Save(target, "corrupt-negative-scene-count", negative);
}

// A dual-dialogue block with both speeches, an omitted scene with its text
// and frame, an older note anchor; a block whose first column claims more
// than there is, and a block cut inside its second column.
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVScriptNoteEmbeddedRef.h"

void WriteScriptEmbeddedSeeds()
{
    const std::string target = "script_embedded";
    StartTextPlatform();
    // Declared before the embedded objects because the dual dialogue and the note anchor keep the
    // address of its text; being destroyed in reverse order, they go first.
    FuzzScript script;
    const auto written = [](OVStreamObject& object) { return DataStreamBytes(object); };
    // Returns a plain pointer to a new text. Nothing here deletes it, so the block that gets the
    // two columns has to own them.
    const auto column = [](const std::string& text) {
        auto* column = new OVQuireText(nullptr, nullptr);
        column->ReplaceText(text, OVRangeSpec(0, 0), false, false);
        return column;
    };
    OVEmbeddedDualDialogue block(&script.mText, column("BOB\r(quietly)\rHello."),
                                 column("ANN\rHi."));
    const std::string blockBytes = written(block);
    Save(target, "valid-dual-dialogue", blockBytes);
    // The second column is the last thing in the block, so 80 bytes off the end leave the first
    // column whole and cut the second.
    Save(target, "corrupt-truncated-dual-dialogue", blockBytes.substr(0, blockBytes.size() - 80));
    OVEmbeddedOmittedScene scene;
    scene.GetQuireText()->ReplaceText("INT. HALL - NIGHT\rA door.", OVRangeSpec(0, 0), false,
                                      false);
    scene.SetRect({40, 60, 300, 200});
    Save(target, "valid-omitted-scene", written(scene));
    OVScriptNoteEmbeddedRef anchor(2, 1, &script.mText);
    anchor.GetQuireText()->ReplaceText("Check this.", OVRangeSpec(0, 0), false, false);
    anchor.SetNoteId(7);
    Save(target, "valid-note-anchor", written(anchor));
    // The data stream's head, then the block's base fields and a column
    // frame of nearly 2 GiB.
    const std::string head = blockBytes.substr(0, 8);
    // The block's frame is right: 14 in hex is 20, the five words behind it. The last of these is
    // the column's frame length, 7FFFFFF0, 16 bytes short of 2 GiB, and nothing follows it.
    Save(target, "corrupt-dual-dialogue-column-frame",
         head + Hex("FFFFFFFF FFFFFFFF 00000014 00000003 00000000 FFFFFFFF FFFFFFFF 7FFFFFF0"));
}

// A rich-text document's binary image with a header field and two pages, the
// same written as a template, and damaged forms: cut inside the text, and a
// maker name whose length runs past the end.
#include "OVRTDocument.h"
#include "OVRTText.h"

void WriteRichTextImageSeeds()
{
    const std::string target = "rich_text_image";
    StartTextPlatform();
    OVRTDocument document(nullptr);
    std::string lines;
    // Sixty short paragraphs, enough to run on to a second page, so the image holds more than one
    // page.
    for (int i = 0; i < 60; ++i)
        lines += "Line " + std::to_string(i) + "\r";
    document.GetRTText()->ReplaceText(lines, OVRangeSpec(0, 0), false, false);
    // Writes the document as it is at the time of the call. Called again after the template flag
    // is set, it gives the template form of the same text.
    const auto written = [&] {
        OVMemObject memory(0, 1024);
        {
            OVODataStream writer(memory);
            document.Write(writer);
        }
        return BytesOf(memory);
    };
    const std::string image = written();
    Save(target, "valid-rich-text-image", image);
    document.SetSaveAsTemplate(true);
    Save(target, "valid-rich-text-template", written());
    Save(target, "corrupt-cut-rich-text-image", image.substr(0, image.size() / 2));
    // Signature, link, the header's record head and frame: the maker's
    // length comes next.
    std::string hugeName = image;
    // The length is at 20: signature and link take 8 bytes, the record head 8 and the frame length
    // 4. It is overwritten in place, so the frame around it still fits.
    hugeName.replace(20, 4, Hex("7FFFFFF0"));
    Save(target, "corrupt-huge-maker-name", hugeName);
}

// A script document's binary file: a short script with a scene summary, a
// note anchor of the older kind and a title page; the same written secure,
// behind a 128-byte leading block, and damaged forms: cut inside the script
// text, and a title page whose length runs past the end.
#include "OVSPDocument.h"
#include "OVSPParagraphRun.h"
#include "OVTextPosition.h"

// Script scraps, as a script's Copy puts them under "PAG5": a whole scene
// with its heading's run, and a speech copied without its cue.
// A script of two scenes, the first with a summary and a speech: the source
// of the script scrap and scene scrap seeds.
void FillTwoSceneScript(OVSPDocument& document)
{
    OVSPText& text = *document.GetSPText();
    OVScript& script = *document.GetScript();
    // Replaces the whole text, so anything a new document starts with is gone and the offsets
    // below count from 0.
    text.ReplaceText("INT. KITCHEN - DAY\rANNA (V.O.)\rToo hot.\rEXT. GARDEN - NIGHT\rRain.\r",
                     OVRangeSpec(0, text.GetTextLength()), false, false);
    // Each offset is the start of a paragraph in the text above, returns included: the heading has
    // 18 characters and a return, so the cue starts at 19; the cue has 11 and a return, so the
    // speech starts at 31. A change to the text means new offsets here and in the scrap ranges.
    const std::pair<int, int> elements[] = {{0, OVElement::kSceneHeadingType},
                                            {19, OVElement::kCharacterType},
                                            {31, OVElement::kDialogueType},
                                            {40, OVElement::kSceneHeadingType},
                                            {60, OVElement::kActionType}};
    for (const auto& [offset, type] : elements)
        script.SetElementType(type, OVRangeSpec(offset, offset), true);
    OVSPParagraphRun* run = text.GetTextData().mParagraphDataMgr.InsertRunAt(0);
    // The run covers the first paragraph, the heading, which is where the scene's summary is kept.
    run->SetRange(text.GetParagraphRange(0));
    run->SetSummary("They meet.");
    // Comes last, as the scenes follow from the headings set above. WriteSceneScrapSeeds asks for
    // scenes 0 and 1 and needs both to be there.
    script.RebuildScenes();
}

void WriteScriptScrapSeeds()
{
    const std::string target = "script_scrap";
    StartTextPlatform();
    OVSPDocument document(nullptr);
    FillTwoSceneScript(document);
    OVSPText& text = *document.GetSPText();
    const auto written = [&](const OVRangeSpec& range) {
        std::unique_ptr<OVQuireScrapText> scrap = text.CopyToNewScrap(range);
        return StreamBytes(*scrap);
    };
    // The first scene is 0 to 40, from its heading to the return before the second heading. The
    // speech below starts at 31, behind the cue, so the scrap cannot show from its own text who
    // speaks.
    Save(target, "valid-whole-scene", written(OVRangeSpec(0, 40)));
    Save(target, "valid-speech-without-its-cue", written(OVRangeSpec(31, 40)));
}

// Whole scenes as "SCNE" holds them, and one whose count runs past the bytes.
void WriteSceneScrapSeeds()
{
    const std::string target = "scene_scrap";
    StartTextPlatform();
    OVSPDocument document(nullptr);
    FillTwoSceneScript(document);
    OVScript& script = *document.GetScript();
    // The second scene is put first, so the order in the scrap is not that of the script and a
    // reader must keep the order it finds.
    OVSceneCopyScrap scrap(&script, {script.GetScene(1), script.GetScene(0)});
    std::string bytes = StreamBytes(scrap);
    Save(target, "valid-two-scenes", bytes);
    // The count is the word after the frame's length.
    bytes[4] = '\x7f';
    Save(target, "count-past-the-bytes", bytes);
}

void WriteScriptFileSeeds()
{
    const std::string target = "script_file";
    StartTextPlatform();
    OVSPDocument document(nullptr);
    OVSPText& text = *document.GetSPText();
    text.ReplaceText("INT. KITCHEN - DAY\rAnna pours the coffee.\rEXT. GARDEN - NIGHT\rRain.\r",
                     OVRangeSpec(0, text.GetTextLength()), false, false);
    document.GetScript()->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
    auto& runs = text.GetTextData().mParagraphDataMgr;
    OVSPParagraphRun* run = runs.InsertRunAt(0);
    // Gives the heading's run the range of the whole first paragraph; the summary set next belongs
    // to that run.
    run->SetRange(text.GetParagraphRange(0));
    run->SetSummary("They meet.");
    OVScriptNoteEmbeddedRef anchor(1, 0, &text);
    anchor.GetQuireText()->ReplaceText("Too hot.", OVRangeSpec(0, 0), false, false);
    // The selection is put where the anchor goes, so both agree. The second paragraph starts at 19
    // and has 22 characters, so offset 40 is just before its full stop.
    text.SetSelection(OVRangeSpec(40, 40), false);
    text.InsertEmbeddedRef(anchor, OVTextPosition(40), false);
    document.GetTitlePage()->ReplaceText("THE LAST CUP\r", OVRangeSpec(0, 0), false, false);
    const auto written = [&] {
        OVMemObject memory(0, 1024);
        {
            OVODataStream writer(memory);
            document.Write(writer);
        }
        return BytesOf(memory);
    };
    const std::string image = written();
    Save(target, "valid-script-file", image);
    // The image is unchanged behind 128 zero bytes. The zeros need the constructor with a count,
    // as a literal would end at the first.
    Save(target, "valid-script-file-behind-leading-block", std::string(128, '\0') + image);
    Save(target, "corrupt-cut-script-file", image.substr(0, image.size() / 2));
    // The title page's frame: the record after the header and the script
    // text, whose length word follows its link and id.
    std::string hugeTitle = image;
    // The first record starts after the signature and the link, 8 bytes.
    std::size_t at = 8;
    // Steps over the header and the script text. A record is its link, its id and its length, 12
    // bytes, and then the contents: with a length of 100 the offset goes from 8 to 120. Afterwards
    // it points at the title page's record.
    for (int record = 0; record < 2; ++record) {
        // The casts to unsigned char matter where plain char is signed: a byte of 80 or more would
        // become negative and fill the upper bits of the result with ones.
        const auto length =
            static_cast<std::size_t>((static_cast<unsigned char>(image[at + 8]) << 24) |
                                     (static_cast<unsigned char>(image[at + 9]) << 16) |
                                     (static_cast<unsigned char>(image[at + 10]) << 8) |
                                     static_cast<unsigned char>(image[at + 11]));
        at += 12 + length;
    }
    hugeTitle.replace(at + 8, 4, Hex("7FFFFFF0"));
    Save(target, "corrupt-huge-title-page", hugeTitle);
    // Set after the other images are made, because the flag stays on and the function writes the
    // document as it then is.
    document.SetSecure(true);
    Save(target, "valid-secure-script-file", written());
}

// A rich text's "Content" as the text writer saves it: a bold run, a
// centred paragraph, characters outside ASCII, paragraph user data and a
// final empty paragraph; a text with tab stops beside a header and footer
// holding fields and tab stops; and the reading tests' hand-made contents.
#include "HeaderFields.h"
#include "OVEmbeddedHeaderObject.h"
#include "OVFontDesc.h"
#include "OVHeaderMgr.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVTabstop.h"
#include "OVTextParagraphRun.h"
#include "OVTextPosition.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLHeaderAndFooterNode.h"
#include "OVXMLText.h"
#include "UserDataItems.h"

void WriteXMLParagraphSeeds()
{
    const std::string target = "xml_paragraphs";
    StartTextPlatform();
    OVRTText text(nullptr, nullptr, nullptr);
    text.ReplaceText("Plain and bold\rCentred \x8E\xC9 \xD2q\xD3\tend\r", OVRangeSpec(0, 0), false,
                     false);
    // The range 10 to 14 is the word "bold". The first paragraph has 14 characters and a return,
    // so the centred paragraph starts at 15, the offset used for its alignment and its user data.
    text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(10, 14), 0);
    text.SetParagraphSpec(OVParagraphDesc::MakeAlignment(1), OVRangeSpec(15, 15));
    const std::unique_ptr<OVXML> data = OVXMLFactory::Instance()->CreateXML();
    data->CreateDocument("UserParagraphData");
    data->SetAttribute("Offset", "3");
    OVTextParagraphRun run;
    // The user data is a small XML document of its own, made into an item and put on the run. Its
    // offset, 3, counts from the start of the paragraph.
    run.GetUserData()->Add(MakeUserDataItem(*data));
    text.GetRunMgr()->SetRunData(run, 15);

    const std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateXML();
    xml->CreateDocument("Orvane");
    OVXMLText(xml.get(), &text).WriteSection("Content");
    OVMemObject memory(0, 1024);
    {
        // The XML is built whole in memory and turned into bytes here; the block ends the stream
        // before the bytes are copied.
        OVOStream stream(memory);
        xml->Serialize(stream);
    }
    Save(target, "valid-content", BytesOf(memory));

    OVRTText tabbed(nullptr, nullptr, nullptr);
    tabbed.ReplaceText("Name\tPrice\rTea\t1.50\r", OVRangeSpec(0, 0), false, false);
    tabbed.SetTabstop(OVTabstop(144, 1, 0), OVRangeSpec(0, 0));
    // Offset 11 is the start of the second paragraph, after "Name", the tab, "Price" and the
    // return, so each paragraph has a tab stop of its own, with another position and kind.
    tabbed.SetTabstop(OVTabstop(396, 4, 0), OVRangeSpec(11, 11));
    OVHeaderMgr headers;
    headers.SetDrawFooter(true);
    headers.SetFirstPageNumber(4);
    OVQuireText& header = headers.GetHeader();
    // Appends a field: the text's length is taken anew on each call, and selection and insertion
    // both go to that end. The calls below must therefore stand in the order in which the header
    // is to be read.
    const auto field = [](OVQuireText& text, std::int32_t kind) {
        OVEmbeddedHeaderObject object(GetHeaderFieldLabel(kind), kind);
        const std::int32_t end = text.GetTextLength();
        text.SetSelectionRange(OVRangeSpec(end, end), false);
        text.InsertEmbeddedRef(object, OVTextPosition(end), false);
    };
    // Replaces whatever the header starts with. It then reads "Scene ", the scene field, a tab and
    // "page ", and the page field.
    header.ReplaceText("Scene ", OVRangeSpec(0, header.GetTextLength()), false, false);
    field(header, kHeaderFieldScene);
    header.ReplaceText("\tpage ", OVRangeSpec(header.GetTextLength(), header.GetTextLength()),
                       false, false);
    field(header, kHeaderFieldPage);
    header.SetTabstop(OVTabstop(216, 2, 0), OVRangeSpec(0, 0));
    OVQuireText& footer = headers.GetFooter();
    // Emptied first, so the footer is two fields side by side with no character between them.
    footer.ReplaceText("", OVRangeSpec(0, footer.GetTextLength()), false, false);
    field(footer, kHeaderFieldCollatedRevisions);
    field(footer, kHeaderFieldFileName);
    const std::unique_ptr<OVXML> withHeaders = OVXMLFactory::Instance()->CreateXML();
    withHeaders->CreateDocument("Orvane");
    OVXMLText(withHeaders.get(), &tabbed).WriteSection("Content");
    // Written into the same XML document as the content, after it, so a single file tries both
    // readers.
    OVXMLHeaderAndFooterNode(withHeaders.get(), &headers).Write();
    OVMemObject headersMemory(0, 1024);
    {
        OVOStream stream(headersMemory);
        withHeaders->Serialize(stream);
    }
    Save(target, "valid-header-and-footer", BytesOf(headersMemory));

    const auto content = [](const std::string& paragraphs) {
        return "<Orvane><Content>" + paragraphs + "</Content></Orvane>";
    };
    // Except for "unclosed" the rows are well-formed XML, so the parser lets them through and the
    // content reader has to cope: mixed case, numbers with units or out of range, paragraphs
    // nested in text, offsets far beyond a two-letter paragraph.
    const std::pair<const char*, std::string> corrupt[] = {
        {"odd-attributes",
         content("<Paragraph Alignment=\"cEnTeR\" Leading=\"loose\" LeftIndent=\"2.54 CM\" "
                 "Spacing=\"2.0\" SpaceBefore=\"-4\" StartsNewPage=\"YES\">"
                 "<Text Style=\"\" Size=\"0\" RevisionID=\"-1\" Color=\"#FFF\">a</Text>"
                 "<Text Style=\"Bogus+Bold\" AdornmentStyle=\"none\">b</Text></Paragraph>")},
        {"pieces-of-text",
         content("<Paragraph><Text>one<!-- note --> two<![CDATA[ <three>]]></Text></Paragraph>")},
        {"wrapped-paragraphs",
         content("<Wrapper><Paragraph/></Wrapper><Other/><Paragraph><Text>two</Text>"
                 "<Text><Paragraph><Text>nested</Text></Paragraph></Text></Paragraph>")},
        {"user-data-offsets",
         content("<Paragraph><Text>ab</Text><UserParagraphData Offset=\"2147483647\">"
                 "<Deep Offset=\"-5\"/></UserParagraphData><UserParagraphData Offset=\"x\"/>"
                 "<UserParagraphDataOther/></Paragraph><Paragraph/>")},
        {"control-characters", content("<Paragraph><Text>a&#x9;b&#xA;c&#xD;d</Text></Paragraph>")},
        {"unclosed", content("<Paragraph><Text>a</Paragraph>")},
        {"odd-header-and-footer",
         "<Orvane><HeaderAndFooter HeaderVisible=\"yes\" FooterFirstPage=\"\" "
         "StartingPage=\"-3\"><Header><Paragraph><Text>ab</Text>"
         "<DynamicLabel Type=\"page #\"/><DynamicLabel/><DynamicLabel Type=\"Last Revised\">"
         "<Paragraph><Text>inside</Text></Paragraph></DynamicLabel></Paragraph></Header>"
         "<Footer>loose<Footer/></Footer></HeaderAndFooter></Orvane>"},
        {"odd-tab-stops",
         content("<Paragraph><Text>x</Text><Tabstops><Tabstop Position=\"2\" Type=\"left\"/>"
                 "<Tabstop Position=\"-1\" Type=\"Left\"/><Tabstop Position=\"1 cm\" "
                 "Type=\"Center\"/><Tabstop Position=\"1e300\" Type=\"Right\"/><Tabstop/>"
                 "</Tabstops></Paragraph><Tabstops><Tabstop Position=\"1\" Type=\"Decimal\"/>"
                 "</Tabstops>")},
    };
    for (const auto& [name, bytes] : corrupt)
        Save(target, std::string("corrupt-") + name, bytes);
}

// Documents of the XML format as the text document writes them (a bold run,
// a centred paragraph, a zoom, a selection and kept user data; the same as a
// template), and the factory tests' refused files: roots that differ only a
// little, a cut file, nesting deeper than the readers go, an entity bomb and
// entities from outside.
#include "OVRTDocument.h"
#include "OVSelectionRangeSpec.h"
#include "OVXMLDocument.h"
#include "OVXMLDocumentFactory.h"

void WriteXMLDocumentSeeds()
{
    const std::string target = "xml_document";
    StartTextPlatform();
    OVRTDocument document(nullptr);
    OVRTText& text = *document.GetRTText();
    text.ReplaceText("Dear reader,\rA centred line\r", OVRangeSpec(0, 0), false, false);
    // The range 5 to 11 is the word "reader". The first paragraph takes 13 characters with its
    // return, so the centred line starts at 13.
    text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(5, 11), 0);
    text.SetParagraphSpec(OVParagraphDesc::MakeAlignment(1), OVRangeSpec(13, 13));
    text.SetScale(1571);
    text.SetSelection(OVRangeSpec(3, 7), false);
    const std::unique_ptr<OVXML> kept = OVXMLFactory::Instance()->CreateXML();
    kept->CreateDocument("UserDocumentData");
    kept->SetAttribute("Source", "Elsewhere");
    // Data the document keeps for others without using it, so the seed shows that such an element
    // is written out and read again.
    document.GetUserData()->Add(MakeUserDataItem(*kept));
    // A new XML document is made for each call, so the template form written later contains
    // nothing of the first one.
    const auto written = [&] {
        return OVXMLDocumentFactory::Instance()->CreateXMLDocument(&document)->WriteToString();
    };
    const std::string valid = written();
    Save(target, "valid-text-document", valid);
    document.SetSaveAsTemplate(true);
    Save(target, "valid-text-template", written());

    // A script of two scenes, the first with a summary and a speech.
    OVSPDocument script(nullptr);
    FillTwoSceneScript(script);
    Save(target, "valid-script-document",
         OVXMLDocumentFactory::Instance()->CreateXMLDocument(&script)->WriteToString());

    // Wraps a body in the right root element, so that each row can change one attribute or the
    // contents alone.
    const auto root = [](const std::string& attributes, const std::string& body) {
        return "<Orvane " + attributes + ">" + body + "</Orvane>";
    };
    std::string deep;
    // As many nested elements as the factory's limit, and the root around them makes one more.
    // Taken from the constant, the seed stays just beyond the limit when that changes.
    for (int level = 0; level < OVXMLDocumentFactory::kDeepestElement; ++level)
        deep += "<a>";
    for (int level = 0; level < OVXMLDocumentFactory::kDeepestElement; ++level)
        deep += "</a>";
    std::string bomb = "<!DOCTYPE Orvane [<!ENTITY a0 \"xxxxxxxxxx\">";
    // Grows tenfold with each level as in the XML seeds, but under a root the factory accepts, so
    // the file is not turned away for its root element alone.
    for (int i = 1; i < 10; ++i) {
        std::string body;
        for (int j = 0; j < 10; ++j)
            body += "&a" + std::to_string(i - 1) + ";";
        bomb += "<!ENTITY a" + std::to_string(i) + " \"" + body + "\">";
    }
    bomb += "]>" + root("Version=\"2\" DocumentType=\"Text\"", "&a9;");
    const std::pair<const char*, std::string> corrupt[] = {
        {"root-in-lower-case", "<orvane Version=\"2\" DocumentType=\"Text\"/>"},
        {"version-zero", root("Version=\"0\" DocumentType=\"Text\"", "")},
        {"version-not-a-number", root("Version=\"x\" DocumentType=\"Text\"", "")},
        {"version-with-a-tail", root("Version=\"3abc\" DocumentType=\"Text\"", "")},
        {"type-in-lower-case", root("Version=\"2\" DocumentType=\"text\"", "")},
        {"script", root("Version=\"1\" DocumentType=\"Script\" Template=\"yes\"", "")},
        {"cut", valid.substr(0, valid.size() / 2)},
        {"too-deep", root("Version=\"2\" DocumentType=\"Text\"", deep)},
        {"entity-bomb", bomb},
        {"external-entity", "<!DOCTYPE Orvane [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>" +
                                root("Version=\"2\" DocumentType=\"Text\"", "&e;")},
    };
    for (const auto& [name, bytes] : corrupt)
        Save(target, std::string("corrupt-") + name, bytes);
}

// The document factory's inputs: a kind byte (its index in the target's
// list: ovx 0, ovxt 1, ovr 2, ovt 3, ovs 4, ovict 5, ocf 6, rtf 7, txt 8)
// before the bytes of a file of that kind, taken from the seeds written
// above for the readers behind the factory.
void WriteDocumentFactorySeeds()
{
    const std::string target = "document_factory";
    const auto seedOf = [](const std::string& from, const std::string& name) {
        // Reads a seed that an earlier writer of the same run has saved. main must call the
        // writers for xml_document, script_file and rich_text_image first; a file that is not
        // there would give an empty string.
        std::ifstream in(gRoot / from / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const struct
    {
        // A number from 0 to 8, not a digit character; it becomes the first byte of the seed.
        char mKind;
        const char* mFrom;
        // The file name of the finished seed to copy; the name of the new seed is in the field
        // below.
        const char* mName;
        const char* mSeed;
    } seeds[] = {
        {0, "xml_document", "valid-script-document", "valid-ovx-script"},
        {0, "xml_document", "valid-text-document", "valid-ovx-text"},
        {1, "xml_document", "valid-text-template", "valid-ovxt-text-template"},
        {2, "script_file", "valid-script-file", "valid-ovr-script"},
        {2, "rich_text_image", "valid-rich-text-image", "valid-ovr-text"},
        {3, "script_file", "valid-script-file-behind-leading-block", "valid-ovt-script"},
        {4, "script_file", "valid-secure-script-file", "valid-ovs-script"},
        {2, "script_file", "corrupt-cut-script-file", "corrupt-ovr-cut"},
        {4, "rich_text_image", "valid-rich-text-image", "corrupt-ovs-without-signature"},
        {0, "xml_document", "corrupt-cut", "corrupt-ovx-cut"},
    };
    // Built with a count of one so that kind 0 is stored as a zero byte; as a C string it would be
    // empty. The kind need not fit the contents: a plain rich text image under kind 4 is one of
    // the damaged inputs.
    for (const auto& seed : seeds)
        Save(target, seed.mSeed, std::string(1, seed.mKind) + seedOf(seed.mFrom, seed.mName));
    // The last kinds have no seed above to copy from, so they get a few hand-written bytes that
    // begin like such a file.
    Save(target, "valid-lex", std::string(1, 5) + "LEX ");
    Save(target, "valid-txt", std::string(1, 8) + "INT. HOUSE - DAY\r");
    Save(target, "valid-rtf", std::string(1, 7) + "{\\rtf1 INT. HOUSE - DAY}");
    Save(target, "valid-ocf", std::string(1, 6) + "OCF2");
}

int main(int argc, char** argv)
{
    // Both arguments are needed: the corpus folder to write to, and the source folder, from which
    // the resource and string table seeds are read.
    if (argc != 3) {
        std::cerr << "usage: fuzz_make_seeds <corpus folder> <source folder>\n";
        return 2;
    }
    gRoot = argv[1];
    // Started before the application object below is made, and before the writers, which use
    // platform classes.
    StartFuzzApplication();
    // Static, so it lives until the program ends. The pointer is taken back with SetApp(nullptr)
    // before that, so nothing reaches the object while it is being destroyed.
    static OVOrvaneApp app;
    OVApp::SetApp(&app);
    WriteDataStreamSeeds();
    // Must stay ahead of WriteSettingsSeeds, which installs a preference store; with a store in
    // place these objects could read and write more than the seeds.
    WriteAppPrefsSeeds();
    WriteRecentMaximumSeeds();
    WriteXMLSeeds();
    WriteTextSeeds();
    WriteResourceSeeds(argv[2]);
    WriteTableSeeds(argv[2]);
    WriteSettingsSeeds();
    WriteClipboardSeeds();
    WriteEngineSeeds();
    WriteTextObjectSeeds();
    WritePageSeeds();
    WriteScrapSeeds();
    WriteParagraphRunSeeds();
    WriteScriptListSeeds();
    WriteSceneViewSeeds();
    WriteProductionSeeds();
    WriteTokenSeeds();
    WriteScriptTextSeeds();
    WriteScriptObjectSeeds();
    WriteScriptEmbeddedSeeds();
    WriteRichTextImageSeeds();
    WriteScriptFileSeeds();
    WriteScriptScrapSeeds();
    WriteSceneScrapSeeds();
    WriteXMLParagraphSeeds();
    WriteXMLDocumentSeeds();
    // Stays last: it puts its inputs together from files that the writers above have just saved.
    WriteDocumentFactorySeeds();
    OVApp::SetApp(nullptr);
    return 0;
}
