/*
 * Keeps a scene's cast list in the run of its heading. Edits fetch the run through GetParagraphRun
 * and may create it, while queries take only a run that exists. RebuildCastList builds, sorts,
 * stores and then marks the list as built; GetCastList relies on that mark to decide whether it
 * must ask for a rebuild before answering.
 */
#include "OVScene.h"

#include "OVCastListHelper.h"
#include "OVNotificationCenter.h"
#include "OVNumberText.h"
#include "OVSPParagraphRun.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"

namespace {

// The edits of a scene's list keep the order of the scene's own script, not
// the front window's.
int OwnSortKind(const OVScript* script)
{
    return script ? script->GetCastListSortOrder() : OVCastList::GetFrontSortKind();
}

} // namespace

OVCastList OVScene::GetCastList() const
{
    if (!IsValid())
        return OVCastList();
    const OVSPParagraphRun* run = FindParagraphRun();
    // The mark decides, not the number of members: a scene without characters has a built but
    // empty list and needs no new request.
    if (run == nullptr || !run->IsCastListBuilt()) {
        // A query must not change the scene, so the script is asked to
        // rebuild the list; it does so at once, within the post.
        const OVScript* script = GetScript();
        OVNotificationCenter::Instance()->Post(kRebuildSceneCastListNotification,
                                               IntToString(mOffset),
                                               script ? script->GetSender() : nullptr);
        // The rebuild may have added runs and moved this one.
        run = FindParagraphRun();
    }
    // The run can still be null here if the post led to no rebuild; the answer is then an empty
    // list.
    return run ? run->GetCastList() : OVCastList();
}

void OVScene::SetCastList(const OVCastList& castList)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetCastList(castList);
}

void OVScene::RebuildCastList()
{
    if (!IsInText())
        return;
    OVScript* script = GetScript();
    OVCastList castList = OVCastListHelper(script).BuildSceneCastList(*this);
    // Without a script the kind is by name, so the custom branch below can use the script
    // unchecked.
    const int kind = script ? script->GetCastListSortOrder() : OVCastList::kSortByName;
    if (kind == OVCastList::kSortCustom)
        castList.SortByOrder(script->GetCustomCastOrder());
    else
        castList.Sort(kind);
    // The run is looked up only after building and sorting, so its pointer is fresh when the list
    // is stored.
    if (OVSPParagraphRun* run = GetParagraphRun()) {
        run->SetCastList(castList);
        // Without this mark every later GetCastList would post another rebuild request.
        run->SetCastListBuilt(true);
    }
}

void OVScene::AddCharacter(const std::string& name, const std::string& arcBeat, bool speaking)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->AddCastMember(name, arcBeat, speaking, OwnSortKind(GetScript()));
}

void OVScene::RemoveCharacter(const std::string& name)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->RemoveCastMember(name);
}

void OVScene::RenameCharacter(const std::string& oldName, const std::string& newName)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->RenameCastMember(oldName, newName, OwnSortKind(GetScript()));
}

OVCastList OVScene::GetNonSpeakingCharacters() const
{
    // Unlike GetCastList, this asks for no rebuild and reads the run as it stands.
    const OVSPParagraphRun* run = FindParagraphRun();
    return run ? run->GetNonSpeakingCastMembers() : OVCastList();
}

std::string OVScene::GetCharacterArc(const std::string& name) const
{
    const OVSPParagraphRun* run = FindParagraphRun();
    return run ? run->GetCharacterArc(name) : std::string();
}

void OVScene::SetCharacterArc(const std::string& name, const std::string& arcBeat)
{
    if (OVSPParagraphRun* run = GetParagraphRun())
        run->SetCharacterArc(name, arcBeat, OwnSortKind(GetScript()));
}
