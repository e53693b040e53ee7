#pragma once

#include "OVCastList.h"

#include <string>

class OVScene;
class OVScript;

// Builds cast lists for one script, keeping nothing itself; made on the
// stack by whoever needs a list. It stands with the script model because the
// readers of stored scripts need it too.
//
// A scene's speaking characters are its Character cues (and the first cue
// of each column of its dual-dialogue blocks), bare of their extension and
// in upper case, in the order met; the scene's stored list adds the
// characters the user put there who do not speak.
class OVCastListHelper
{
public:
    // A null script gives an empty script list and no custom order; the
    // scene operations work on the scene's own text.
    explicit OVCastListHelper(OVScript* script) : mScript(script) {}

    // Every scene's stored list merged in scene order, after the lists that
    // wait for a rebuild are rebuilt. Not sorted.
    OVCastList GetScriptCastList() const;
    // The speaking characters, then the stored non-speaking ones; not sorted.
    OVCastList BuildSceneCastList(const OVScene& scene) const;
    // Appends the scene's speaking characters, each once. An omitted scene
    // contributes the list stored for it first, each member speaking only
    // when its cue stands in the body its marker keeps or in the scene's
    // range, then the other speakers of those.
    void CollectSpeakingCharacters(OVCastList& castList, const OVScene& scene) const;
    // Source members the target lacks (exact names) go to its end; a member
    // present in both speaks in the target when it speaks in the source.
    static void MergeCastList(OVCastList& target, const OVCastList& source);

    // The name upper-cased is exactly a member's name of the scene's list.
    bool IsInScene(const std::string& name, const OVScene& scene) const;
    // Ignoring case.
    bool SceneCastListContains(const std::string& name, const OVScene& scene) const;
    // The flag of the first member of exactly that name; false with none.
    bool IsSpeakingInScene(const std::string& name, const OVScene& scene) const;
    bool IsNonSpeakingInScene(const std::string& name, const OVScene& scene) const;

    // Reports the use of the custom order ("Cast List Options"), then puts
    // the list in the script's custom order.
    void SortByCustomOrder(OVCastList& castList) const;
    static void SortAlphabetically(OVCastList& castList);

    // Older scripts kept a switch for a generated cast list and the name of
    // the element that held it. Without the switch the "Cast List"
    // paragraphs become "General"; with it, the named element's paragraphs
    // become "Cast List" (after the old "Cast List" ones become "General"),
    // unless the named element is "Cast List" itself.
    void ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName) const;

    // ---- non-speaking characters: OVCastListHelperNonSpeaking.cpp ----
    // Each edit that changes a scene is one undo step (kUndoSceneCastList)
    // on the script and posts "scene properties changed" with the scene's
    // heading offset.

    static constexpr int kUndoSceneCastList = 1016;

    // False, after a message, for an empty name or one already in the
    // scene; blanks are not trimmed.
    bool ValidateNonSpeakingName(const std::string& name, const OVScene& scene) const;
    static void ShowAlreadyInSceneMessage(const std::string& name);
    // "NEW CHARACTER", numbered past the scene's names that begin with it.
    std::string MakeNewCharacterName(const OVScene& scene) const;
    void AddNonSpeakingCharacter(const std::string& name, OVScene& scene) const;
    // False, changing nothing, when the new name is already in the scene or
    // the old one is not. Both names are taken in upper case.
    bool RenameCharacterInScene(const std::string& oldName, const std::string& newName,
                                OVScene& scene, bool recordUndo) const;
    // A member who speaks stays.
    bool RemoveNonSpeakingCharacter(const std::string& name, OVScene& scene) const;

private:
    // Opens the scene's undo step when asked, runs the change, then posts
    // the change of the scene's properties.
    template <typename Change> void EditScene(OVScene& scene, bool recordUndo, Change change) const;

    OVScript* mScript;
};
