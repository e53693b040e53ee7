/*
 * Saves a script with every settings section changed, reopens it and compares the two section by
 * section through text dumps. It then goes through the sections again, writing a copy of the file
 * with one of them removed from its DOM by Xerces and opening that copy. Each copy must give the
 * defaults of the removed section, the saved values of the others, and adjusted values where one
 * section feeds another. The actors' voices come from a speech engine that the test class sets up
 * before the script is built and takes down at the end.
 */
#include "OVActor.h"
#include "OVCharacter.h"
#include "OVColor.h"
#include "OVColumnPref.h"
#include "OVDeletionRun.h"
#include "OVElement.h"
#include "OVFontSpec.h"
#include "OVHeaderMgr.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVPageRangeSpec.h"
#include "OVPageRun.h"
#include "OVRTText.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVScript.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoicePrefs.h"
#include "OVVoiceSpec.h"
#include "ScriptSettingsTestSupport.h"
#include "StandInSpeechImp.h"

#include <gtest/gtest.h>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSOutput.hpp>
#include <xercesc/dom/DOMLSSerializer.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/framework/LocalFileFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the XML library up while a test edits a file's DOM itself.
class StXercesLibrary
{
public:
    // Xerces wants each Initialize matched by one Terminate, and no Xerces object may outlive the
    // last Terminate. Declare this before any parser or DOM object.
    StXercesLibrary() { xercesc::XMLPlatformUtils::Initialize(); }
    ~StXercesLibrary() { xercesc::XMLPlatformUtils::Terminate(); }
    // A copy would call Terminate a second time for a single Initialize.
    StXercesLibrary(const StXercesLibrary&) = delete;
    StXercesLibrary& operator=(const StXercesLibrary&) = delete;
};

// Widens byte by byte, which is right for ASCII only; a UTF-8 sequence would become several wrong
// characters.
std::u16string Wide(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// Parses the file with Xerces, removes the root's element children of that
// name and writes the document to the other file. Answers how many went.
int WriteWithoutSection(const std::filesystem::path& from, const std::filesystem::path& to,
                        const std::string& section)
{
    using namespace xercesc;
    const StXercesLibrary library;
    int removed = 0;
    {
        // The inner scope ends the parser and the file target before the library object above
        // shuts Xerces down.
        XercesDOMParser parser;
        parser.parse(from.c_str());
        // The parser owns this document, so it is not released here.
        DOMDocument* document = parser.getDocument();
        // A file that did not parse answers -1, which keeps it apart from 0 for a file without the
        // section.
        if (!document || !document->getDocumentElement())
            return -1;
        DOMElement* root = document->getDocumentElement();
        const std::u16string name = Wide(section);
        // The nodes are collected first and removed afterwards, because a removed child no longer
        // leads to its next sibling.
        std::vector<DOMNode*> gone;
        for (DOMNode* child = root->getFirstChild(); child; child = child->getNextSibling()) {
            if (child->getNodeType() == DOMNode::ELEMENT_NODE &&
                XMLString::equals(child->getNodeName(), name.c_str()))
                gone.push_back(child);
        }
        // removeChild only detaches the node and hands it back; release then frees it with
        // everything below it.
        for (DOMNode* child : gone)
            root->removeChild(child)->release();
        removed = static_cast<int>(gone.size());

        // "LS" asks for an implementation with the load and save feature, which supplies the
        // serializer and its output.
        DOMImplementation* implementation = DOMImplementationRegistry::getDOMImplementation(u"LS");
        DOMLSSerializer* serializer = implementation->createLSSerializer();
        DOMLSOutput* output = implementation->createLSOutput();
        LocalFileFormatTarget target(to.c_str());
        output->setByteStream(&target);
        output->setEncoding(u"UTF-8");
        serializer->write(document, output);
        // Objects made by the create calls belong to the caller and have to be released. The
        // output still points to the file target, so it goes while the target exists.
        output->release();
        serializer->release();
    }
    return removed;
}

OVActor ReadActor(const std::string& name, const std::string& macVoice,
                  const std::string& windowsVoice, int rate, int pitch)
{
    // Gender and age are not stored: a read actor is a male adult.
    return OVActor(name, OVVoiceSpec(macVoice, windowsVoice, rate, pitch, OVVoiceSpec::kMale,
                                     OVVoiceSpec::kAdult));
}

// The actor is linked by name only, so an actor of the same name has to be in the script's actor
// list for the link to hold.
OVCharacter CharacterWithActor(const std::string& name, const std::string& actor)
{
    OVCharacter character(name);
    character.SetActor(actor);
    return character;
}

// The id is what marked text, deletions, locked pages and the active set refer to, not the set's
// place in the list.
OVRevisionObject RevisionSet(int id, const std::string& name, const OVColor& page,
                             const OVColor& color, int style, const std::string& mark, bool full)
{
    OVRevisionObject set;
    set.SetID(id);
    set.SetName(name);
    set.SetPageColor(page);
    set.SetColor(color);
    set.SetStyle(style);
    set.SetMark(mark);
    set.SetFullRevision(full);
    return set;
}

// A script whose every settings section differs from a new script's is
// saved to a real file, parsed, reopened and compared section by section;
// then each section is taken out of the file's DOM in turn.
class ScriptSettingsXmlTest : public ScriptSettingsXMLTest
{
protected:
    // The source is set before the engine is made, so that the engine can take its voices from it.
    // Each pair holds a voice's identifier and its display name.
    ScriptSettingsXmlTest()
    {
        // Two installed voices, for the actors' voice names.
        OVTextToSpeechEngine::SetImpSource([] {
            return std::make_unique<StandInSpeechImp>(
                std::vector<std::pair<std::string, std::string>>{{"org.voice.fred", "Fred"},
                                                                 {"org.voice.kathy", "Kathy"}});
        });
        mSpeech = std::make_unique<OVTextToSpeechEngine>();
    }

    ~ScriptSettingsXmlTest() override
    {
        // The engine goes before its source is cleared. The source is static and would otherwise
        // stay set for tests that run later.
        mSpeech.reset();
        OVTextToSpeechEngine::SetImpSource(nullptr);
    }

    // The order of the steps matters: markers, then text, then the page count and the positions
    // that depend on the layout.
    static std::unique_ptr<OVSPDocument> EverySettingChanged()
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        OVSPText& text = *script.GetText();
        OVSPTextData& data = text.GetTextData();

        // Before the text is laid out: the markers take room on the pages.
        OVMoreContinued more = script.GetMoreContinued();
        // This is a copy of the script's markers, so nothing below reaches the script until
        // SetMoreContinued hands it back.
        more.SetDialogueBottom("(MORE TO COME)");
        more.SetDialogueTop("(STILL TALKING)");
        more.SetSceneBottom("(GOES ON)");
        more.SetSceneTop("GOING ON:");
        // The six switches are the opposite of the defaults expected when the section is missing:
        // 1, 1, 0, 0 for the four markers, numbers 0 and auto 1. A switch that is not stored
        // therefore shows.
        more.SetDialogueBottomOfPage(false);
        more.SetDialogueTopOfNext(false);
        more.SetSceneBottomOfPage(true);
        more.SetSceneTopOfNext(true);
        more.SetDrawContinuedNums(true);
        more.mAutoCharacterContinued = false;
        more.GetFontSpec() = OVFontSpec("Courier Orvane", 10, 1, kColorBlue, kColorWhite, 0, 0);
        text.SetMoreContinued(more);

        std::vector<std::pair<int, std::string>> paragraphs{
            {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
            {OVElement::kCharacterType, "MARY"},
            {OVElement::kDialogueType, "Salt."},
            {OVElement::kCharacterType, "BOB"},
            {OVElement::kDialogueType, "Pepper."},
            {OVElement::kTransitionType, "CUT TO:"}};
        // These short lines make the text long enough for the three pages that are locked further
        // down.
        for (int i = 0; i < 150; ++i)
            paragraphs.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        SetParagraphs(script, paragraphs);
        script.RebuildScenes();

        OVRTText& titlePage = *document->GetTitlePage();
        OVSPDocument::SetUpTitlePage(titlePage, "THE LONG NIGHT", "Ann Writer", "ann@example.org");
        SetText(titlePage.GetHeaderMgr().GetHeader(), "draft");
        SetText(titlePage.GetHeaderMgr().GetFooter(), "page foot");

        OVSceneNumberMgr& numbers = data.mSceneNumberMgr;
        // Left off and right on, with unequal indents, so that a mix-up of the two sides shows in
        // the dump.
        numbers.mDrawLeftSceneNum = false;
        numbers.mDrawRightSceneNum = true;
        numbers.mLeftSceneNumIndent = 30;
        numbers.mRightSceneNumIndent = 500;
        numbers.SetNumberFontSpec(
            OVFontSpec("Courier Orvane", 14, 1, OVColor(0xFFFF, 0, 0), kColorWhite, 0, 0));

        // Three pages locked, the second added later with the set "Pink".
        EXPECT_GE(text.GetPageCount(true), 3);
        // Pages count from 0, so index 1 is the second page. The starts are asked of the layout
        // rather than written as numbers, because they depend on fonts and markers.
        const std::int32_t second = text.GetRange(OVPageRangeSpec(1)).mStart;
        const std::int32_t third = text.GetRange(OVPageRangeSpec(2)).mStart;
        OVPageRun added(second, 0, 1, "");
        // 5 is the id of the set "Pink Draft", which is only put into the revision list below.
        added.SetRevisionIDAtPageCreation(5);
        // The runs are listed in text order: the script's start, the added page, then the third
        // page.
        data.mLockedPageMgr.SetLockedPagesList({{0, 0, 0, ""}, added, {third, 1, 0, ""}});

        // Three sets; text of two of them, and text deleted in two.
        OVRevisionMgr& revisions = data.mRevisionMgr;
        // The ids 2, 5 and 7 have gaps and differ from the list positions 0, 1 and 2, so taking
        // one for the other cannot go unnoticed.
        revisions.GetRevisions() = {
            RevisionSet(2, "Blue Draft", kRevisionBlue, kColorBlue, 0, "+", false),
            RevisionSet(5, "Pink Draft", kRevisionPink, kColorRed, 0x4, "*", true),
            RevisionSet(7, "Tan Draft", kRevisionTan, OVColor(0, 0x8000, 0), 0x1, "#", false)};
        // The heading is 18 characters and its break one more, so "MARY" starts at 19 and "Salt."
        // at 24. The range from 3 to 10 lies inside the heading and the one from 24 to 28 covers
        // "Salt".
        text.MarkRevision(2, OVRangeSpec(3, 10));
        text.MarkRevision(7, OVRangeSpec(24, 28));
        revisions.SetActiveRevision(2);
        revisions.SetRevisionMode(true);
        revisions.SetShowRevisionPageColor(true);
        revisions.SetShowAllRevisionMarks(true);
        revisions.SetRevisionShown(OVRevisionMgr::kShowAll);
        revisions.SetRevisionPosition(540);
        // The deletions belong to sets 2 and 5, the marked text to 2 and 7, so all three sets are
        // in use and two of them in one way only.
        script.GetDeletionMgr().SetDeletionRuns({OVDeletionRun(10, 2), OVDeletionRun(400, 5)});

        // MARY and EVE share an actor, and EVE has no cue in the text yet is still expected in the
        // cast.
        data.mCharacters = {CharacterWithActor("MARY", "Fred Actor"),
                            CharacterWithActor("BOB", "Kathy Actor"),
                            CharacterWithActor("EVE", "Fred Actor")};
        data.mCharacterExts = {OVNameObject("V.O.")};
        data.mSceneIntros = {OVNameObject("INT"), OVNameObject("EST")};
        data.mSceneLocations = {OVNameObject("KITCHEN")};
        data.mSceneTimes = {OVNameObject("DUSK")};
        data.mTransitions = {OVNameObject("SMASH CUT TO:")};
        data.mSceneIntroSeparator = " ";
        data.mTimeSeparator = " -- ";

        OVMacroObject salt;
        salt.SetName("SALT");
        // XML parsers turn a raw carriage return into a line feed, and tabs and line feeds in
        // attribute values into spaces. With all three in the text, any such change shows.
        salt.SetText("salt\rand\tpepper\nplease");
        salt.SetShortcutFromText("Ctrl+Shift+Alt+K");
        salt.SetElement("Action");
        salt.SetTransition("Dialogue");
        salt.SetAliasText("sp");
        salt.SetAliasFlags(OVMacroObject::kConfirm | OVMacroObject::kWordOnly);
        // The literal is split so that the D of "Dialogue" is not read as part of the hex escape.
        salt.SetActivateIn("Action\xFF"
                           "Dialogue\xFF");
        OVMacroObject quit;
        // This macro sets no alias text or flags, so the file also holds one macro without an
        // alias.
        quit.SetName("QUIT");
        quit.SetText("I quit.");
        quit.SetShortcutFromText("Alt+Q");
        quit.SetElement("Dialogue");
        quit.SetTransition("Character");
        quit.SetActivateIn("Transition\xFF");
        data.mMacroList = {salt, quit};

        // The second actor's Windows voice is not among the two installed ones, so the file also
        // holds a name the engine does not offer.
        data.mActors = {ReadActor("Fred Actor", "org.voice.fred", "org.voice.kathy", 0, 4),
                        ReadActor("Kathy Actor", "org.voice.kathy", "Microsoft Zira", 3, 1)};
        // The narrator's actor is the second in the list, so a narrator that fell back to the
        // first would be noticed.
        data.mVoicePrefs.SetNarrator(CharacterWithActor("Narrator", "Kathy Actor"));
        data.mVoicePrefs.SetNarratorElements({"ACTION", "TRANSITION"});

        script.SetCastListSortOrder(2);
        script.SetCustomCastOrder({"BOB", "MARY", "EVE"});
        data.mCharacterHighlighting.AddEntry("MARY", true, OVColor(0xFFFF, 0, 0xFFFF));
        data.mCharacterHighlighting.AddEntry("BOB", false, OVColor(0, 0xFFFF, 0));
        script.SetCharacterNavSortColumn("Scenes");
        script.SetCharacterNavSortAscending(false);
        script.SetCharacterNavColumns({{"Name", 150, ""}, {"MARY", 80, "CharacterColumnType"}});
        return document;
    }

    // Each settings section's dump, by section name.
    static std::map<std::string, std::string> DumpSections(OVSPDocument& document)
    {
        // The map is keyed by section name, so dumps of different documents are matched by name
        // and not by place.
        std::map<std::string, std::string> dumps;
        for (const auto& [name, dump] : SettingsSections())
            dumps[name] = dump(document);
        return dumps;
    }

    // Kept alive for the whole test, since scripts are built, saved and reopened while it runs.
    std::unique_ptr<OVTextToSpeechEngine> mSpeech;
};

TEST_F(ScriptSettingsXmlTest, EverySettingSurvivesAndEachSectionLeftOutReadsAsItsDefault)
{
    const std::unique_ptr<OVSPDocument> original = EverySettingChanged();
    Save(*original, "Settings.ovx");
    // Dumped after saving: saving gives each speaking character a highlight
    // entry, which the file holds too.
    const std::map<std::string, std::string> saved = DumpSections(*original);
    // Makes sure the page added with set 5 is in the dump at all; two dumps that both lacked it
    // would still agree.
    ASSERT_NE(saved.at("LockedPages").find("revision 5"), std::string::npos);

    const std::unique_ptr<OVSPDocument> reopened = Reopen("Settings.ovx");
    ASSERT_TRUE(reopened);
    for (const auto& [name, dump] : DumpSections(*reopened))
        EXPECT_EQ(dump, saved.at(name)) << name;
    EXPECT_EQ(DumpPageLabels(*reopened), DumpPageLabels(*original));
    EXPECT_EQ(Dump(*reopened), Dump(*original));

    // What a section left out gives: a new script's settings, except where
    // the format names defaults of its own or the section feeds another.
    const std::unique_ptr<OVSPDocument> fresh = NewScript();
    // Taken from a script that was never saved, so it holds no highlight entries added by saving.
    const std::map<std::string, std::string> fresher = DumpSections(*fresh);
    const std::vector<OVActor>& newActors = fresh->GetSPText()->GetTextData().mActors;
    // Looked up instead of written out, so a change to the actors of a new script needs no change
    // here. The name stays empty if there are none.
    const std::string firstNewActor = newActors.empty() ? "" : newActors.front().GetName();
    // The whole cast dump when the characters are missing: the narrator's line with no member
    // lines after it.
    const std::string narrator = "narrator 'Narrator' read by 'Kathy Actor' in 'ACTION' "
                                 "'TRANSITION'\n";
    // An empty mDefault stands for the new script's dump of the section. A section named in
    // neither mSection nor mAlso has to keep its saved dump.
    struct Case
    {
        const char* mSection;
        // The section's dump when a new script's is not what it reads as.
        std::string mDefault;
        // The dumps of other sections that change with it.
        std::map<std::string, std::string> mAlso;
    };
    // Where only part of a default is special, the rest is cut from the new script's dump: the
    // title page keeps everything from "header" on, and the cast keeps its first line, which is
    // the narrator's.
    const std::vector<Case> cases{
        // An empty title page under the new script's header and footer.
        {"TitlePage",
         "title page\n(empty)\n" +
             fresher.at("TitlePage").substr(fresher.at("TitlePage").find("header\n")),
         {}},
        {"SceneNumberOptions", "", {}},
        {"MoresAndContinueds",
         "marker '(MORE)' 1\nmarker '(CONT'D)' 1\nmarker '(CONTINUED)' 0\n"
         "marker 'CONTINUED:' 0\nauto 1 numbers 0 font Courier Orvane 12 style 0 color 0,0,0 "
         "back 65535,65535,65535 revision 0 adornment 0\n",
         {}},
        {"LockedPages", "", {}},
        {"Revisions", "", {}},
        {"DeletedText", "", {}},
        // The cast finds no characters to give actors.
        {"Scribefill", "", {{"Cast", narrator}}},
        {"Macros", "", {}},
        // The cast names actors the script does not have: the narrator
        // falls back to "Man 1" and every character keeps the first of the
        // script's own actors.
        {"Actors",
         "",
         {{"Cast", "narrator 'Narrator' read by 'Man 1' in 'ACTION' 'TRANSITION'\n"
                   "member 'MARY' read by '" +
                       firstNewActor + "'\nmember 'BOB' read by '" + firstNewActor +
                       "'\nmember 'EVE' read by '" + firstNewActor + "'\n"}}},
        // Every character gets the first actor; the narrator stays.
        {"Cast",
         fresher.at("Cast").substr(0, fresher.at("Cast").find('\n') + 1) +
             "member 'MARY' read by 'Fred Actor'\nmember 'BOB' read by 'Fred Actor'\n"
             "member 'EVE' read by 'Fred Actor'\n",
         {}},
        {"CastList", "", {}},
        {"CharacterHighlighting", "", {}},
        {"CharacterNavigatorPreferences", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSection);
        const std::string name = std::string("Without") + c.mSection + ".ovx";
        // Each case starts from the full file and writes one of its own, such as
        // "WithoutMacros.ovx", so the cuts do not add up. Exactly one removal is required: 0 means
        // the section was never saved, -1 that the file did not parse.
        ASSERT_EQ(WriteWithoutSection(mFolder / "Settings.ovx", mFolder / name, c.mSection), 1);
        const std::unique_ptr<OVSPDocument> without = Reopen(name);
        ASSERT_TRUE(without);
        for (const auto& [section, dump] : DumpSections(*without)) {
            // The saved dump is the starting point and the two rules below replace it. Without
            // "Scribefill" that section reads as new and "Cast" shrinks to the narrator, while
            // without "Revisions" the locked pages still have to name revision 5.
            std::string expected = saved.at(section);
            if (section == c.mSection)
                expected = c.mDefault.empty() ? fresher.at(section) : c.mDefault;
            if (const auto also = c.mAlso.find(section); also != c.mAlso.end())
                expected = also->second;
            EXPECT_EQ(dump, expected) << section;
        }
        // The general dump has to match in every case, so a missing settings section may not
        // disturb what it covers.
        EXPECT_EQ(Dump(*without), Dump(*original));
    }
}

} // namespace
