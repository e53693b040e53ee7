#pragma once

#include <string>
#include <utility>
#include <vector>

class OVScene;
class OVScript;
class OVSPText;
class OVTextInterface;

// Replace Character: gives a character of one script a new name everywhere
// the name lives (cues and other text, header and footer, title page,
// dual-dialogue columns, omitted scenes, notes, Scribefill lists, scene
// titles, summaries, casts and arc beats, highlighting, the Characters
// tab's columns). Every pass works on this dialog's own script, its text and
// its title page, whatever window is in front. It cannot be undone: the
// script's undo and redo history is cleared.
class OVReplaceCharacterDlg
{
public:
    // What OK leaves the dialog window to do.
    enum class Outcome
    {
        kClose,
        kStayOpen
    };
    using NamePairs = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kArcSeparator = "\n---\n";

    // Neither is owned; the title page may be null.
    OVReplaceCharacterDlg(OVScript* script, OVTextInterface* titlePage);
    virtual ~OVReplaceCharacterDlg();

    OVReplaceCharacterDlg(const OVReplaceCharacterDlg&) = delete;
    OVReplaceCharacterDlg& operator=(const OVReplaceCharacterDlg&) = delete;

    OVScript* GetScript() const { return mScript; }
    // The script's characters in byte order, as the pop-up offers them.
    std::vector<std::string> GetCastNames() const;

    // OK with the pop-up's name and the field's text. The new name is
    // trimmed of tabs, returns and blanks; empty, equal to the old one
    // ignoring case, or an old name no longer in the cast closes without a
    // change. A name already in the cast asks first; Cancel there keeps the
    // dialog open with nothing changed.
    Outcome Accept(const std::string& oldName, const std::string& typedName);

    // The seven passes: the name, its possessive and its quoted forms, the
    // replacements taking the text's quote style.
    void ReplaceCharacter(const std::string& oldName, const std::string& newName,
                          bool newNameExists, OVTextInterface* text);
    // One pass over every place; nothing unless the text is a script text.
    void ReplaceName(const std::string& find, const std::string& replacement, bool newNameExists,
                     OVTextInterface* text);
    // Every scene's properties, then the character columns.
    void ReplaceInSceneProperties(const std::string& find, const std::string& replacement,
                                  bool newNameExists);
    void ReplaceInScene(const std::string& find, const std::string& replacement, OVScene& scene,
                        bool newNameExists);
    // (old member, new member) for every member of the scene's cast whose
    // name holds the find text as a whole word.
    static NamePairs CollectChangedMembers(const std::string& find, const std::string& replacement,
                                           const OVScene& scene);
    static void ReplaceInDualDialogues(const std::string& find, const std::string& replacement,
                                       OVSPText& text);
    static void ReplaceInOmittedScenes(const std::string& find, const std::string& replacement,
                                       OVSPText& text);
    // Whole words, case ignored, over the whole text; answers the count.
    static int ReplaceInText(const std::string& find, const std::string& replacement,
                             OVTextInterface* text);
    // The highlight entries naming the old name gain copies under the new
    // one, with the same visibility and colour; an entry the rename leaves
    // as it was, or whose new name is listed already, gains none.
    void CarryHighlights(const std::string& oldName, const std::string& newName);

private:
    OVScript* mScript;
    OVTextInterface* mTitlePage;
};
