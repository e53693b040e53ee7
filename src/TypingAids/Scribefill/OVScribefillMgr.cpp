/*
 * Keeps the script's Scribefill lists filled and names the list in use for the status display.
 * LearnParagraph adds the parts of one paragraph, while RebuildList gathers a whole list from the
 * text, orders it by frequency and passes the names to SetList. Both end in AddName, AddExtension
 * or AddCharacter, which drop empty and repeated names. ReplaceCharacterName carries a renamed
 * character through all six lists. One manager is owned by a static pointer here, and Install and
 * Remove keep the handoff in step with it.
 */
#include "OVScribefillMgr.h"

#include "ElementTextParts.h"
#include "OVCastListHelper.h"
#include "OVCharacter.h"
#include "OVElement.h"
#include "OVMacRoman.h"
#include "OVMoreContinued.h"
#include "OVNameCount.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneHeading.h"
#include "OVScript.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "OVWaitCursor.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Created at the first call and returned by reference, so Install and Remove can fill and empty
// the pointer itself.
std::unique_ptr<OVScribefillMgr>& InstalledScribefillMgr()
{
    static std::unique_ptr<OVScribefillMgr> sManager;
    return sManager;
}

// The element whose paragraphs feed a list.
int ElementTypeOfList(int listKind)
{
    switch (listKind) {
    case OVScribefillMgr::kCharacterNames:
    case OVScribefillMgr::kCharacterExtensions:
        return OVElement::kCharacterType;
    case OVScribefillMgr::kSceneIntros:
    case OVScribefillMgr::kSceneLocations:
    case OVScribefillMgr::kSceneTimes:
        return OVElement::kSceneHeadingType;
    case OVScribefillMgr::kTransitions:
        return OVElement::kTransitionType;
    // RebuildList takes this answer as a sign to leave the lists alone.
    default:
        return OVElement::kInvalidType;
    }
}

std::string ListPartOf(const std::string& paragraph, int listKind)
{
    switch (listKind) {
    case OVScribefillMgr::kCharacterNames:
        return CharacterNamePart(paragraph, true);
    case OVScribefillMgr::kCharacterExtensions:
        return CharacterExtensionPart(paragraph, true);
    case OVScribefillMgr::kSceneIntros:
        return SceneIntroPart(paragraph, true);
    case OVScribefillMgr::kSceneLocations:
        return SceneLocationPart(paragraph, true);
    case OVScribefillMgr::kSceneTimes:
        return SceneTimePart(paragraph);
    case OVScribefillMgr::kTransitions:
        return TrimmedText(paragraph, true);
    default:
        return std::string();
    }
}

// The name-object list of a kind other than the characters.
std::vector<OVNameObject>* NameListOf(OVSPTextData& data, int listKind)
{
    // The characters give null because their vector holds OVCharacter and cannot be handed out as
    // a vector of OVNameObject. An unknown kind gives null as well.
    switch (listKind) {
    case OVScribefillMgr::kCharacterExtensions:
        return &data.mCharacterExts;
    case OVScribefillMgr::kSceneIntros:
        return &data.mSceneIntros;
    case OVScribefillMgr::kSceneLocations:
        return &data.mSceneLocations;
    case OVScribefillMgr::kSceneTimes:
        return &data.mSceneTimes;
    case OVScribefillMgr::kTransitions:
        return &data.mTransitions;
    default:
        return nullptr;
    }
}

// Every whole-word occurrence of search, ignoring case on Mac Roman bytes,
// becomes replacement; an apostrophe ends a word, so BOB'S holds BOB.
std::string ScribefillRenamedWords(const std::string& text, const std::string& search,
                                   const std::string& replacement)
{
    // Matches are found in the upper-cased copies but cut out of the original text, so ToUpper has
    // to keep the number of bytes. Text outside the matches keeps its case.
    const std::string upperText = OVMacRoman::ToUpper(text);
    const std::string upperSearch = OVMacRoman::ToUpper(search);
    // Bytes above 127 may be negative as char, hence the cast before the test.
    auto wordByte = [&](std::size_t at) {
        return OVMacRoman::IsAlnum(static_cast<unsigned char>(text[at]));
    };
    std::string result;
    std::size_t from = 0;
    // Replacing BOB by ROB turns "BOB'S HOUSE" into "ROB'S HOUSE" and leaves BOBBY alone, since a
    // letter follows the match. The search moves on by one byte, so it can meet a match
    // overlapping the last one replaced: for "A A" in "A A A" the hit at 2 lies before from, which
    // is 3, and is skipped.
    for (std::size_t at = upperText.find(upperSearch); at != std::string::npos;
         at = upperText.find(upperSearch, at + 1)) {
        const std::size_t end = at + search.size();
        if (at < from || (at > 0 && wordByte(at - 1)) || (end < text.size() && wordByte(end)))
            continue;
        result += text.substr(from, at - from) + replacement;
        from = end;
    }
    // Adds what follows the last replacement, or the whole text when there was none.
    return result + text.substr(from);
}

bool HasNameIgnoringCase(const std::vector<OVCharacter>& list, const std::string& name)
{
    return std::any_of(list.begin(), list.end(), [&](const OVCharacter& entry) {
        return EqualsNoCase(entry.GetName(), name);
    });
}

} // namespace

std::string OVScribefillMgr::GetListKindLabel(OVSPText& text, const OVElement& element) const
{
    // mListKind indexes this table, so its order has to follow the numbers GetListAt answers: 0
    // names, 1 extensions, 2 intros, 3 locations, 4 times. The kinds passed to RebuildList start
    // at 1 and do not fit here.
    static constexpr const char* kLabels[] = {"kScribefillCharacterList",
                                              "kScribefillExtensionList", "kScribefillIntroList",
                                              "kScribefillLocationList", "kScribefillTimeList"};
    const int type = element.GetTypeCode();
    // Another text than the session's has no label, and the range is tested before the table is
    // read.
    if (mSession != &text ||
        (type != OVElement::kSceneHeadingType && type != OVElement::kCharacterType) ||
        mListKind < 0 || mListKind >= static_cast<int>(std::size(kLabels)))
        return std::string();
    return OVString(OVXMLStringKey(kLabels[mListKind])).mString;
}

std::string OVScribefillMgr::GetStatusCaption(OVSPText& text, const OVElement& element) const
{
    // A transition has one list, named by its own label.
    if (mSession == &text && element.GetTypeCode() == OVElement::kTransitionType &&
        mElementType == OVElement::kTransitionType && mState == 1)
        return OVString(OVXMLStringKey("kScribefillTransitionList")).mString;
    // A transition that failed the test above gets an empty caption from here, since only headings
    // and characters have labels there.
    return GetListKindLabel(text, element);
}

bool OVScribefillMgr::IsKnownCharacter(OVSPText& text, const std::string& paragraph) const
{
    return HasNameIgnoringCase(text.GetTextData().mCharacters, CharacterNamePart(paragraph, true));
}

void OVScribefillMgr::AddName(std::vector<OVNameObject>& list, const std::string& name)
{
    if (name.empty())
        return;
    // The spelling that came first stays; a later one that differs only in case is ignored.
    for (const OVNameObject& entry : list)
        if (EqualsNoCase(entry.GetName(), name))
            return;
    list.emplace_back(name);
}

void OVScribefillMgr::AddExtension(OVSPText& text, const std::string& extension)
{
    // The automatic CONT'D mark never becomes an entry.
    const OVMoreContinued* more = text.GetMoreContinued();
    if (more && EqualsNoCase(OVMacRoman::ToUpper(extension), more->GetDialogueTop()))
        return;
    AddName(text.GetTextData().mCharacterExts, extension);
}

void OVScribefillMgr::AddCharacter(const std::string& name, OVSPText& text)
{
    // A copy, because the list may grow while the other overload still reads the earlier entries.
    const std::vector<OVCharacter> earlier = text.GetTextData().mCharacters;
    AddCharacter(name, text, earlier);
}

void OVScribefillMgr::AddCharacter(const std::string& name, OVSPText& text,
                                   const std::vector<OVCharacter>& earlier)
{
    if (name.empty())
        return;
    std::vector<OVCharacter>& characters = text.GetTextData().mCharacters;
    const auto known = std::find_if(earlier.begin(), earlier.end(), [&](const OVCharacter& entry) {
        return EqualsNoCase(entry.GetName(), name);
    });
    // A name not met before becomes a new entry, unless the list being filled already has it in
    // some other case.
    if (known == earlier.end()) {
        if (!HasNameIgnoringCase(characters, name))
            characters.emplace_back(name);
        return;
    }
    // Several names can match one earlier entry by case; it goes in only once.
    for (const OVCharacter& entry : characters)
        if (OVNameObject::IsSameName(entry, *known))
            return;
    // The earlier entry goes back whole, so what it holds besides the name survives a rebuild, and
    // its old spelling is kept.
    characters.push_back(*known);
}

void OVScribefillMgr::LearnParagraph(const std::string& paragraph, OVSPText& text, int elementType)
{
    OVSPTextData& data = text.GetTextData();
    switch (elementType) {
    case OVElement::kSceneHeadingType: {
        // One parse, made before the lists grow, supplies the three parts. "INT. HOUSE - DAY" with
        // ". " and " - " adds HOUSE, INT and DAY; parts that are empty are dropped by AddName.
        const OVSceneHeading heading(&text, paragraph);
        std::string location = heading.GetLocation();
        // GetLocation trims only the left side, and a trailing blank would make a second entry of
        // the same place.
        TrimRightChars(location, "\t\r ");
        AddName(data.mSceneLocations, location);
        AddName(data.mSceneIntros, heading.GetIntro());
        AddName(data.mSceneTimes, heading.GetTime());
        break;
    }
    case OVElement::kTransitionType:
        AddName(data.mTransitions, TrimmedText(paragraph, true));
        break;
    case OVElement::kCharacterType:
        AddCharacter(CharacterNamePart(paragraph, true), text);
        AddExtension(text, CharacterExtensionPart(paragraph, true));
        break;
    default:
        break;
    }
}

void OVScribefillMgr::RebuildList(OVSPText& text, int listKind)
{
    const int elementType = ElementTypeOfList(listKind);
    if (elementType == OVElement::kInvalidType)
        return;
    const OVWaitCursor waiting;

    // Every paragraph of the element, in text order, counted by its part.
    std::vector<OVNameCount> counts;
    const std::string all = text.GetText(OVRangeSpec(0, text.GetTextLength()), false, false);
    // Paragraphs end at a return. The offset in this string is also used as a text position, so
    // both must count alike. The <= lets the last paragraph be visited even when it is empty: for
    // "A\rB" start takes 0 and 2, then 4 ends the loop.
    for (std::size_t start = 0; start <= all.size();) {
        std::size_t end = all.find('\r', start);
        if (end == std::string::npos)
            end = all.size();
        if (text.GetElementTypeAt(OVTextPosition(static_cast<std::int32_t>(start))) ==
            elementType) {
            const std::string part = ListPartOf(all.substr(start, end - start), listKind);
            if (!part.empty()) {
                // Parts are compared with their case here, so two spellings are counted apart and
                // only merged when SetList adds them.
                const auto counted =
                    std::find_if(counts.begin(), counts.end(),
                                 [&](const OVNameCount& entry) { return entry.GetName() == part; });
                if (counted != counts.end())
                    counted->AddOne();
                else
                    counts.emplace_back(part, 1);
            }
        }
        start = end + 1;
    }

    // Characters of the cast list who never speak come last.
    if (listKind == kCharacterNames)
        if (auto* script = dynamic_cast<OVScript*>(text.GetScript())) {
            // The cast list is kept in a variable because the loop's iterators and name references
            // point into it.
            OVCastList cast = OVCastListHelper(script).GetScriptCastList();
            for (auto member = cast.Begin(); member != cast.End(); ++member) {
                const std::string& name = member->GetName();
                if (std::none_of(counts.begin(), counts.end(),
                                 [&](const OVNameCount& entry) { return entry.GetName() == name; }))
                    counts.emplace_back(name, 0);
            }
        }

    // Stable, so equal counts keep the order of the text. BOB met three times, ANN and then TOM
    // once each and SUE only in the cast give BOB, ANN, TOM, SUE.
    std::stable_sort(counts.begin(), counts.end(), [](const OVNameCount& a, const OVNameCount& b) {
        return a.GetCount() > b.GetCount();
    });
    std::vector<std::string> names;
    names.reserve(counts.size());
    for (const OVNameCount& entry : counts)
        names.push_back(entry.GetName());
    SetList(text, names, listKind);
}

void OVScribefillMgr::SetList(OVSPText& text, const std::vector<std::string>& names, int listKind)
{
    OVSPTextData& data = text.GetTextData();
    if (listKind == kCharacterNames) {
        // Has to be copied before the clear, since AddCharacter looks up the old entries in it.
        // Characters whose names are not passed in are gone afterwards.
        const std::vector<OVCharacter> earlier = data.mCharacters;
        data.mCharacters.clear();
        for (const std::string& name : names)
            AddCharacter(name, text, earlier);
        return;
    }
    std::vector<OVNameObject>* list = NameListOf(data, listKind);
    if (!list)
        return;
    list->clear();
    for (const std::string& name : names) {
        // Extensions take their own way in so that the CONT'D mark is left out of a rebuilt list
        // too.
        if (listKind == kCharacterExtensions)
            AddExtension(text, name);
        else
            AddName(*list, name);
    }
}

void OVScribefillMgr::ReplaceCharacterName(const std::string& oldName, const std::string& newName,
                                           OVSPText& text)
{
    // An empty search text would match at each position, so it has to be stopped before
    // ScribefillRenamedWords.
    if (oldName.empty())
        return;
    OVSPTextData& data = text.GetTextData();
    bool changed = false;
    for (OVCharacter& entry : data.mCharacters) {
        // Whole words inside a name count as well: renaming BOB to ROB also turns YOUNG BOB into
        // YOUNG ROB.
        const std::string name = ScribefillRenamedWords(entry.GetName(), oldName, newName);
        if (name != entry.GetName()) {
            entry.SetName(name);
            changed = true;
        }
    }
    // When no character holds the old name, the other lists stay untouched, even if a location
    // contains that word.
    if (!changed)
        return;
    // Once per list from the pair: a rename applied per matching character
    // would rename its own result again.
    for (std::vector<OVNameObject>* list :
         {&data.mSceneIntros, &data.mSceneLocations, &data.mTransitions, &data.mSceneTimes,
          &data.mCharacterExts})
        for (OVNameObject& entry : *list) {
            entry.SetName(ScribefillRenamedWords(entry.GetName(), oldName, newName));
        }
    // Reached only after a rename. The whole list is put in name order, which replaces any order
    // it had before, such as the one by frequency from RebuildList.
    std::stable_sort(data.mCharacters.begin(), data.mCharacters.end(), OVNameObject::IsNameLess);
}

OVScribefillMgr* OVScribefillMgr::GetInstalledMgr()
{
    return InstalledScribefillMgr().get();
}

void OVScribefillMgr::Install()
{
    // A second call keeps the manager already there and only hands it over again. The handoff gets
    // a plain pointer; ownership stays with the static one.
    std::unique_ptr<OVScribefillMgr>& installed = InstalledScribefillMgr();
    if (!installed) {
        installed = std::make_unique<OVScribefillMgr>();
    }
    OVScribefillHandoff::Install(installed.get());
}

void OVScribefillMgr::Remove()
{
    std::unique_ptr<OVScribefillMgr>& installed = InstalledScribefillMgr();
    // The handoff is cleared before the manager is destroyed, or it would keep a dangling pointer.
    // If something else has been installed there meanwhile, it stays. With no manager present the
    // reset does nothing.
    if (OVScribefillHandoff::GetInstalled() == installed.get())
        OVScribefillHandoff::Install(nullptr);
    installed.reset();
}
