#pragma once

#include <string>

class OVElement;
class OVSPText;
class OVTextKeyEvent;
class OVTextMouseEvent;

// Where a script text hands keys, clicks and drawing to the completion
// pop-up of the typing aids. They live above the script model and install
// their handoff at start-up; without one the text types as if the pop-up
// were never shown.
class OVScribefillHandoff
{
public:
    OVScribefillHandoff() = default;
    OVScribefillHandoff(const OVScribefillHandoff&) = delete;
    OVScribefillHandoff& operator=(const OVScribefillHandoff&) = delete;
    virtual ~OVScribefillHandoff();

    // Answers whether the pop-up took the key before the script did.
    virtual bool PreviewKey(const OVTextKeyEvent& event) = 0;
    // After a key the text handled, in a paragraph with an element.
    virtual void DidHandleKey(const OVTextKeyEvent& event) = 0;
    // A new paragraph was opened by Return: offer completions at the caret.
    virtual void BeginSessionAtCaret(OVSPText& text) = 0;
    virtual void BeginSessionForClick(const OVTextMouseEvent& event) = 0;
    // The text has drawn; the pop-up draws over it.
    virtual void Redraw(OVSPText& text) = 0;
    // A script pane goes away, or the caret paragraph's element changes: the
    // open completion is taken as it stands. Nothing here.
    virtual void CompleteSession();
    // The pop-up closes without completing (a pane of another text goes, or
    // the pane's display mode changes). Nothing here.
    virtual void Dismiss();

    // ---- what the status line tells of the pop-up ----

    // The lists a completion can offer.
    static constexpr int kCharacterList = 0;
    static constexpr int kExtensionList = 1;
    static constexpr int kSceneIntroList = 2;
    static constexpr int kLocationList = 3;
    static constexpr int kTimeOfDayList = 4;
    // The session state while a completion list is shown.
    static constexpr int kCompleting = 1;

    virtual int GetSessionState() const { return 0; }
    // One of the lists above; -1 for none.
    virtual int GetSessionElementType() const { return -1; }
    // The two options that make Tab in a cue offer completions.
    virtual bool GuessesCharacter() const { return false; }
    virtual bool TabsToCharacterExtension() const { return false; }
    virtual std::string GetGuessedCharacter() const { return std::string(); }
    // The pop-up's own hint while it completes in a paragraph of the element.
    virtual std::string GetStatusCaption(OVSPText& text, const OVElement& element) const;

    // ---- the script's word lists, for those that write paragraphs ----

    // The name part of the text is a character of the script's list,
    // ignoring case. False here.
    virtual bool IsKnownCharacter(OVSPText& text, const std::string& paragraph) const;
    // Adds the parts of one paragraph of the element type (a type code of
    // OVElement) to the script's lists. Nothing here.
    virtual void LearnParagraph(const std::string& paragraph, OVSPText& text, int elementType);
    // Rebuilds one list (1 characters, 2 extensions, 3 intros, 4 locations,
    // 5 times, 6 transitions) from every paragraph. Nothing here.
    virtual void RebuildList(OVSPText& text, int listKind);

    // The installer keeps owning it; null removes it.
    static void Install(OVScribefillHandoff* handoff);
    static OVScribefillHandoff* GetInstalled();
};
