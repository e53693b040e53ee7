/*
 * Renames a character throughout one script. Accept checks the two names, asks before merging into
 * an existing one, copies highlight entries, then starts ReplaceCharacter, which hands seven
 * spellings of the name to ReplaceName in turn. Each of those passes visits the notes, Scribefill,
 * header, footer, title page, embedded objects, scene properties and finally the script's own
 * text, then rebuilds the scenes and tells observers. Scene properties must come before the
 * script's text, because members are looked up by the old names still in each scene's cast.
 */
#include "OVReplaceCharacterDlg.h"

#include "NameSearch.h"
#include "OVCastList.h"
#include "OVCastListDynamicTableDelegate.h"
#include "OVCastListHelper.h"
#include "OVCharacterHighlightList.h"
#include "OVDialogFactory.h"
#include "OVDynamic.h"
#include "OVDynamicTable.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVException.h"
#include "OVHeaderMgr.h"
#include "OVMacRoman.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScribefillMgr.h"
#include "OVScript.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVString.h"
#include "OVStringUtilities.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "OVXMLStringKey.h"

#include <algorithm>

namespace {

// Curly single quotes as single Mac Roman bytes, so each fits a one-character string. Both are
// above 127, hence the casts to char in ReplaceCharacter.
constexpr unsigned char kOpenSingleQuote = 0xD4;
constexpr unsigned char kCloseSingleQuote = 0xD5;

// Takes its argument by value, so the caller's string keeps its quotes while this copy is changed
// in place.
std::string Straightened(std::string text)
{
    StraightenQuotesInRange(text.data(), text.data() + text.size());
    return text;
}

// Scene fields are stored with straight quotes, and every whole word of the
// name changes; a found word in capitals takes the replacement in capitals.
std::string RenamedField(const std::string& field, const std::string& find,
                         const std::string& replacement)
{
    // Straightening comes first so that a search text with a straight apostrophe, such as JOHN's,
    // also meets a field typed with a curly one. The quotes are straightened even when the name is
    // not found.
    std::string renamed = Straightened(field);
    ReplaceAllNoCase(renamed, find, replacement, true, true);
    return renamed;
}

// Walks the text's embedded objects of one type in order of position.
template <typename Visit> void ForEachEmbedded(OVSPText& text, std::int32_t type, Visit visit)
{
    std::int32_t offset = 0;
    // The length is read again on every turn, since a visit may change the text. An empty text
    // gets no visit at all.
    while (offset < text.GetTextLength()) {
        const OVEmbeddedRef found = text.FindNextEmbed(offset, type, 0);
        if (!found.GetHandle())
            break;
        // An object whose stored bytes do not read is left as it is.
        try {
            // Both visitors in this file store the object as their last step, so one that throws
            // while being read or changed is never written back. Exceptions of other types end the
            // walk.
            visit(found);
        } catch (const OVException&) {
        }
        offset = std::min(offset + 2, text.GetTextLength());
    }
}

} // namespace

OVReplaceCharacterDlg::OVReplaceCharacterDlg(OVScript* script, OVTextInterface* titlePage)
    : mScript(script), mTitlePage(titlePage)
{}

OVReplaceCharacterDlg::~OVReplaceCharacterDlg() = default;

// Reads the cast from the script on each call and keeps no copy, which is why Accept looks the old
// name up again. Without a script the list is empty.
std::vector<std::string> OVReplaceCharacterDlg::GetCastNames() const
{
    std::vector<std::string> names;
    if (!mScript)
        return names;
    OVCastList cast = OVCastListHelper(mScript).GetScriptCastList();
    cast.Sort(OVCastList::kSortByName);
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        names.push_back(member->GetName());
    return names;
}

OVReplaceCharacterDlg::Outcome OVReplaceCharacterDlg::Accept(const std::string& oldName,
                                                             const std::string& typedName)
{
    std::string newName = typedName;
    TrimChars(newName, GetBlankCharacters());
    // With JOHN as the old name, a typed " john " is trimmed to "john" and counts as the same
    // name, so a change of case alone is not carried out.
    if (!mScript || newName.empty() || EqualsNoCase(newName, oldName))
        return Outcome::kClose;
    const OVCastList cast = OVCastListHelper(mScript).GetScriptCastList();
    // The old name may have left the cast since the pop-up was filled.
    const bool oldNameExists =
        std::any_of(cast.Begin(), cast.End(), [&](const OVCastMember& member) {
            return EqualsNoCase(member.GetName(), oldName);
        });
    if (!oldNameExists)
        return Outcome::kClose;
    // This flag decides whether the user is asked and whether highlight entries are copied, and it
    // travels through every pass down to ReplaceInScene, where arc beats are merged.
    const bool newNameExists = cast.Contains(newName);
    if (newNameExists) {
        const int answer = OVDialogFactory::ShowMessageBox(
            OVString(OVXMLStringKey("kReplaceCharacterNameExists")).mString, std::string(),
            OVDialogFactory::kOKCancelButtons, kStopDialogType, nullptr);
        // Any answer but OK counts as a refusal. The question comes before the first change, so
        // there is nothing to put back.
        if (answer != OVDialogFactory::kOKAnswer)
            return Outcome::kStayOpen;
    } else {
        CarryHighlights(oldName, newName);
    }
    ReplaceCharacter(oldName, newName, newNameExists, mScript->GetText());
    return Outcome::kClose;
}

void OVReplaceCharacterDlg::CarryHighlights(const std::string& oldName, const std::string& newName)
{
    if (!mScript || oldName.empty())
        return;
    // Copies are added to this local list, and the script is given it back at the end only if
    // something was added. The entries under the old name stay.
    OVCharacterHighlightList highlights = mScript->GetCharacterHighlights();
    const std::string upperNew = OVMacRoman::ToUpper(newName);
    // Searches the list as it stands at the time of the call, copies included. OLD JOHN and Old
    // JOHN both lead to one name ignoring case, so only the first gains a copy.
    const auto listed = [&](const std::string& name) {
        for (int i = 0; i < highlights.GetCount(); ++i)
            if (EqualsNoCase(highlights.GetEntry(i).mName, name))
                return true;
        return false;
    };
    bool added = false;
    // The count is fixed before any copy is added. When JOHN becomes JOHN SMITH, a growing bound
    // would reach the copy, make JOHN SMITH SMITH of it and never finish.
    const int count = highlights.GetCount();
    for (int i = 0; i < count; ++i) {
        // Held by value, so the entry stays valid whatever AddEntry does to the list.
        const CharacterHighlightInfo entry = highlights.GetEntry(i);
        if (entry.mName.find(oldName) == std::string::npos)
            continue;
        std::string renamed = entry.mName;
        // The new name goes in already in capitals: for JOHN and Mary, the entry OLD JOHN yields
        // OLD MARY. The filter above minds case, so an entry spelt John is passed over when the
        // old name is JOHN.
        ReplaceAllNoCase(renamed, oldName, upperNew, false, true);
        // JOHNNY holds JOHN but is no whole word of it: no copy, and never a
        // second entry for one name.
        if (renamed == entry.mName || listed(renamed))
            continue;
        highlights.AddEntry(renamed, entry.mVisible, entry.mColor);
        added = true;
    }
    if (added)
        mScript->SetCharacterHighlights(highlights);
}

void OVReplaceCharacterDlg::ReplaceCharacter(const std::string& oldName, const std::string& newName,
                                             bool newNameExists, OVTextInterface* text)
{
    auto* scriptText = dynamic_cast<OVSPText*>(text);
    if (!scriptText)
        return;
    // Posted ahead of the passes, since they rebuild the script's scenes.
    OVNavigator::PostDeselectScene();
    const bool smart = scriptText->UsesSmartQuotes();
    // Only the replacements follow the text's quote style; the search texts below always use the
    // straight apostrophe.
    const std::string open(1, static_cast<char>(smart ? kOpenSingleQuote : '\''));
    const std::string close(1, static_cast<char>(smart ? kCloseSingleQuote : '\''));
    // The apostrophe belongs to a word, so the plain name leaves the
    // possessive and quoted forms to the passes after it.
    const std::pair<std::string, std::string> passes[] = {
        {oldName, newName},
        {oldName + "'s", newName + close + "s"},
        {"'" + oldName, open + newName},
        {"'" + oldName + "'s", open + newName + close + "s"},
        {oldName + "'", newName + close},
        {"'" + oldName + "'", open + newName + close},
        {"'" + oldName + "'s'", open + newName + close + "s" + close},
    };
    // For JOHN and MARY, the second pass turns JOHN's into MARY's and the sixth turns 'JOHN' into
    // 'MARY'. Each pass is a full round of every place, with its own scene rebuilds and
    // notifications.
    for (const auto& [find, replacement] : passes)
        ReplaceName(find, replacement, newNameExists, scriptText);
}

void OVReplaceCharacterDlg::ReplaceName(const std::string& find, const std::string& replacement,
                                        bool newNameExists, OVTextInterface* text)
{
    auto* scriptText = dynamic_cast<OVSPText*>(text);
    if (!scriptText)
        return;
    if (OVScriptNoteMgr* notes = scriptText->GetScriptNoteMgr())
        notes->ReplaceInNotes(find, replacement);
    if (OVScribefillMgr* scribefill = OVScribefillMgr::GetInstalledMgr())
        scribefill->ReplaceCharacterName(find, replacement, *scriptText);
    OVHeaderMgr& headers = scriptText->GetHeaderMgr();
    ReplaceInText(find, replacement, &headers.GetHeader());
    ReplaceInText(find, replacement, &headers.GetFooter());
    ReplaceInText(find, replacement, mTitlePage);
    ReplaceInDualDialogues(find, replacement, *scriptText);
    ReplaceInOmittedScenes(find, replacement, *scriptText);
    // Has to run while the script's text still holds the old name, as the scenes are rebuilt there
    // and their casts searched for it.
    ReplaceInSceneProperties(find, replacement, newNameExists);
    ReplaceInText(find, replacement, scriptText);
    if (mScript) {
        // The scenes were last rebuilt before the text changed. After the final pass, this call is
        // what brings them in line with the new text.
        mScript->RebuildScenes();
        // The rename cannot be undone.
        if (OVUndoMgr* undo = mScript->GetUndoMgr())
            undo->Clear();
    }
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    centre.Post(kCastListSortOrderChangedNotification, mScript ? mScript->GetSender() : nullptr);
    // The cast to OVTextInterface comes before the one to void because a base class pointer may
    // hold a different address from the OVSPText itself, and observers can only compare the raw
    // address.
    centre.Post(kTextChangedNotification,
                static_cast<const void*>(static_cast<OVTextInterface*>(scriptText)));
}

int OVReplaceCharacterDlg::ReplaceInText(const std::string& find, const std::string& replacement,
                                         OVTextInterface* text)
{
    // Lets ReplaceName pass a missing title page straight through.
    if (!text)
        return 0;
    OVGenericRange<int> range(0, text->GetTextLength());
    return ReplaceAllInText(find, replacement, text, range, false, true);
}

void OVReplaceCharacterDlg::ReplaceInDualDialogues(const std::string& find,
                                                   const std::string& replacement, OVSPText& text)
{
    ForEachEmbedded(text, OVEmbeddedRef::kDualDialogue, [&](const OVEmbeddedRef& found) {
        OVEmbeddedDualDialogue block(found.GetHandle(), &text);
        ReplaceInText(find, replacement, block.GetLeftText());
        ReplaceInText(find, replacement, block.GetRightText());
        // The replacements are made in the block's two column texts and reach the script only
        // through this store, which runs whether or not anything matched.
        block.StoreEmbedData();
    });
}

void OVReplaceCharacterDlg::ReplaceInOmittedScenes(const std::string& find,
                                                   const std::string& replacement, OVSPText& text)
{
    ForEachEmbedded(text, OVEmbeddedRef::kOmittedScene, [&](const OVEmbeddedRef& found) {
        OVEmbeddedOmittedScene omitted(found.GetHandle());
        ReplaceInText(find, replacement, omitted.GetQuireText());
        // Writes the changed scene text back into the embedded object; without it the replacements
        // would be lost with the local object.
        omitted.SaveToHandle(omitted);
    });
}

OVReplaceCharacterDlg::NamePairs
OVReplaceCharacterDlg::CollectChangedMembers(const std::string& find,
                                             const std::string& replacement, const OVScene& scene)
{
    // Changes nothing in the scene. For JOHN and MARY, a member YOUNG JOHN gives the pair YOUNG
    // JOHN, YOUNG MARY, while JOHNNY gives none.
    NamePairs pairs;
    const OVCastList cast = scene.GetCastList();
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        std::string renamed = member->GetName();
        ReplaceAllNoCase(renamed, find, replacement, true, true);
        if (renamed != member->GetName())
            pairs.emplace_back(member->GetName(), renamed);
    }
    return pairs;
}

void OVReplaceCharacterDlg::ReplaceInScene(const std::string& find, const std::string& replacement,
                                           OVScene& scene, bool newNameExists)
{
    const std::string title = scene.GetTitle();
    if (!title.empty())
        scene.SetTitle(RenamedField(title, find, replacement));
    const std::string summary = scene.GetSummary();
    if (!summary.empty())
        scene.SetSummary(RenamedField(summary, find, replacement));

    // The pairs are a finished list of their own, so removing members inside the loop does not
    // disturb it.
    for (const auto& [oldMember, newMember] : CollectChangedMembers(find, replacement, scene)) {
        std::string oldArc = Straightened(scene.GetCharacterArc(oldMember));
        const std::string key = OVMacRoman::ToUpper(newMember);
        if (newNameExists || !oldArc.empty()) {
            ReplaceAllNoCase(oldArc, find, replacement, true, true);
            const std::string newArc = scene.GetCharacterArc(key);
            // If the new name has the beat "Leaves home" and the old one "Returns", the result is
            // "Leaves home", the separator line, then "Returns". With no beat under the new name,
            // the old one is taken alone.
            scene.SetCharacterArc(key, newArc.empty() ? oldArc : newArc + kArcSeparator + oldArc);
        } else {
            scene.SetCharacterArc(key, oldArc);
        }
        // The old member goes last, once its beat has been read and stored under the new key.
        scene.RemoveCharacter(oldMember);
    }

    // Mentions of the name inside any arc beat change too.
    const OVCastList cast = scene.GetCastList();
    // The cast is fetched again because the loop above has moved members to new names. Characters
    // without a beat are passed over.
    for (auto member = cast.Begin(); member != cast.End(); ++member) {
        const std::string arc = scene.GetCharacterArc(member->GetName());
        if (!arc.empty())
            scene.SetCharacterArc(member->GetName(), RenamedField(arc, find, replacement));
    }
}

void OVReplaceCharacterDlg::ReplaceInSceneProperties(const std::string& find,
                                                     const std::string& replacement,
                                                     bool newNameExists)
{
    if (!mScript)
        return;
    // Brings the scenes in step with the text before they are counted and fetched by index.
    mScript->RebuildScenes();
    NamePairs renamed;
    for (int index = 0; index < mScript->GetSceneCount(); ++index) {
        OVScene scene = mScript->GetScene(index);
        // Must come before ReplaceInScene, which removes the old members; afterwards no pair would
        // be found. A member of three scenes is collected three times.
        const NamePairs pairs = CollectChangedMembers(find, replacement, scene);
        renamed.insert(renamed.end(), pairs.begin(), pairs.end());
        ReplaceInScene(find, replacement, scene, newNameExists);
    }

    // The Characters tab moves its columns when it shows this very script;
    // otherwise only the script's saved columns are renamed.
    OVNavigator* navigator = OVNavigator::FindInstance();
    // Each link may be missing, and the null then runs down the chain, so that without a
    // navigator, window or table the saved columns are renamed instead.
    OVNavigatorWindow* window = navigator ? navigator->GetNavigatorWindow() : nullptr;
    OVDynamic* dynamic = window ? window->GetDynamic() : nullptr;
    OVDynamicTable* table = dynamic ? dynamic->GetTable() : nullptr;
    auto* delegate = table && table->ShowsScript(mScript)
                         ? dynamic_cast<OVCastListDynamicTableDelegate*>(table->GetDelegate())
                         : nullptr;
    for (auto& [oldMember, newMember] : renamed) {
        if (delegate) {
            OVCastListDynamicTableDelegate::RenameCharacter(delegate, oldMember, newMember, mScript,
                                                            table);
        } else {
            // The call gets a copy, so the collected pair stays as it is whatever happens to the
            // argument.
            std::string upper = newMember;
            mScript->RenameCharacterColumns(oldMember, upper);
        }
    }
    // The script keeps the columns as the tab now shows them, so that the
    // next rebuild of the table finds them under their new names.
    if (delegate && !renamed.empty())
        table->SaveColumnLayout();
}
