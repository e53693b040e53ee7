#pragma once

#include "OVCastList.h"
#include "OVGenericRange.h"
#include "OVNamedColor.h"

#include <set>
#include <string>
#include <vector>

class OVColor;
class OVSPParagraphRun;
class OVSPParagraphIterator;
class OVSPText;
class OVScript;
class OVTextInterface;

// One scene of a script: the offset of its heading in the script text. It
// keeps nothing else; its range, length and page come from the text when
// asked, and its title, summary, colour, cast list and note anchors live in
// the paragraph run of its heading. A scene without a text (the default) is
// the empty scene that answers for every index outside the script's list.
class OVScene
{
public:
    OVScene() = default;
    // The text is a script text; any other leaves the scene empty.
    OVScene(const OVTextInterface* text, int offset);

    bool IsValid() const { return mText != nullptr; }
    int GetOffset() const { return mOffset; }
    // Null for the empty scene.
    OVSPText* GetSPText() const { return mText; }
    OVScript* GetScript() const;

    bool operator<(const OVScene& other) const { return mOffset < other.mOffset; }
    // Same offset and same heading text.
    bool operator==(const OVScene& other) const;
    bool operator!=(const OVScene& other) const { return !(*this == other); }

    // ---- text and layout ----

    // From the heading paragraph to the next heading or the end of the text;
    // (INT_MAX, 0) without a text or past its end.
    OVGenericRange<int> GetRange() const;
    std::string GetText() const;
    // The heading without its return, objects as their text, upper-cased.
    std::string GetHeadingText() const;
    // Replaces the heading's text; the scene's summary stays.
    void SetHeadingText(const std::string& text);
    std::string GetSceneNumber() const;
    // The label of the page holding the heading.
    std::string GetPage() const;
    // The labels of every page the scene touches.
    std::set<std::string> GetPageLabels() const;
    // Pages and eighths of the scene's body; "0" when omitted.
    std::string GetLength() const;
    float GetLengthInPages() const;

    // ---- omitted scenes: OVSceneOmit.cpp ----

    // An omitted-scene object lies between the heading and the scene's end.
    bool IsOmitted() const;
    // The body goes into an omitted-scene object after the heading, which
    // reads as the program's "OMITTED" text; the heading's run stays.
    void Omit();
    // Puts the saved body back in place of the object.
    void Unomit();
    // Unanchors the notes of every paragraph of the scene; answers their
    // ids in paragraph order.
    std::vector<int> DetachNotes();
    // Anchors each note still known at the selection start.
    void ReattachNotes(const std::vector<int>& ids);

    // ---- properties kept in the heading's run ----

    // The heading's run, made over the whole heading paragraph when there is
    // none; null without a text.
    OVSPParagraphRun* GetParagraphRun() const;
    // The heading run takes the run's data, keeping its own range.
    void ReplaceParagraphRun(const OVSPParagraphRun& run);
    std::string GetTitle() const;
    void SetTitle(const std::string& title);
    std::string GetSummary() const;
    void SetSummary(const std::string& summary);
    // 0 without a run and for an index the colour list does not have.
    int GetColorIndex() const;
    void SetColorIndex(int index);
    OVNamedColor GetColor() const;
    // The index of the first listed colour equal to it; nothing when none is.
    void SetColor(const OVColor& color);

    // ---- cast list: OVSceneCast.cpp ----

    // The stored list; a list not built yet asks the script to build it
    // first ("Rebuild Scene Cast List in Const function").
    OVCastList GetCastList() const;
    void SetCastList(const OVCastList& castList);
    // Builds the list from the scene's text and stores it in the script's
    // sort order.
    void RebuildCastList();
    void AddCharacter(const std::string& name, const std::string& arcBeat, bool speaking);
    // Only a member that does not speak goes.
    void RemoveCharacter(const std::string& name);
    void RenameCharacter(const std::string& oldName, const std::string& newName);
    OVCastList GetNonSpeakingCharacters() const;
    // The name is upper-cased and trimmed of tabs, returns and blanks first.
    std::string GetCharacterArc(const std::string& name) const;
    void SetCharacterArc(const std::string& name, const std::string& arcBeat);

    // ---- paragraphs: OVSceneParagraphs.cpp ----

    // The end iterator for the empty scene.
    OVSPParagraphIterator GetFirstParagraph() const;

private:
    // The heading's run when there is one; never makes one.
    OVSPParagraphRun* FindParagraphRun() const;
    // Has a text and the offset is not past its end.
    bool IsInText() const;

    int mOffset = 0;
    OVSPText* mText = nullptr;
};
