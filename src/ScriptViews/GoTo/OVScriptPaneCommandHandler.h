#pragma once

#include "OVScene.h"

#include <cstdint>
#include <string>

class OVSPText;
class OVScript;
class OVTextDisplay;

// Whether a paragraph of the display's script other than the one starting at
// paragraphStart has a bookmark of the name.
bool IsBookmarkNameTaken(OVTextDisplay* display, const std::string& name,
                         std::int32_t paragraphStart);
// The notice that a bookmark name is taken, and its explanation.
std::string BookmarkNameTakenText(const std::string& name);
inline constexpr const char* kBookmarkNameTakenInformative =
    "Each bookmark needs a name of its own to be found in the Go To list. Choose another name.";

// The script-pane commands of one display: adding and stepping through
// bookmarks (the paragraphs' kind-2 strings), Edit Bookmarks, Select Scene
// and the MORE and CONT'D options. The script's text view makes one for
// each command. Each command first reports its usage event; without a
// script text the commands do nothing more.
class OVScriptPaneCommandHandler
{
public:
    // The longest proposed bookmark name, before its "...", and the first
    // index at which it is cut at a blank.
    static constexpr std::size_t kBookmarkNameLength = 28;
    static constexpr std::size_t kBookmarkNameBreakFrom = 16;
    // The first index at which a sentence's end ends a proposed name.
    static constexpr std::size_t kBookmarkSentenceFrom = 4;

    // The display is not owned.
    explicit OVScriptPaneCommandHandler(OVTextDisplay* display);
    virtual ~OVScriptPaneCommandHandler();

    OVScriptPaneCommandHandler(const OVScriptPaneCommandHandler&) = delete;
    OVScriptPaneCommandHandler& operator=(const OVScriptPaneCommandHandler&) = delete;

    // "New Bookmark": asks for the name, proposing GetDefaultBookmarkName;
    // OK stores the text, any text but another paragraph's bookmark name
    // (the writer is then told and asked again), as the bookmark of the
    // paragraph at the selection start and posts "Script Changed" from the
    // text. Cancel changes nothing.
    virtual void AddBookmark();
    void NextBookmark();
    void PreviousBookmark();
    // index -1: the bookmark after (forward) or before the selection start,
    // never the one that starts exactly there. index n >= 0: the n-th
    // bookmark from the top, counted from 0. The paragraph found is
    // selected with its return and scrolled into view; none, a beep.
    void GoToBookmark(bool forward, int index);
    // "Bookmarks": runs the edit-bookmarks dialog of the installed factory
    // on the display.
    void EditBookmarks();
    // "Select Scene": selects the scene at the selection start and scrolls
    // it into view; a beep when there is none.
    void SelectScene();
    // "Mores and Continueds": runs the installed factory's MORE and CONT'D
    // dialog on the script.
    void ShowMoresAndContinueds();

    // The scene holding the selection start; the empty scene for none.
    OVScene GetCurrentScene() const;
    // The selected text when the selection is not empty and lies inside its
    // paragraph; else the selection's paragraph without blanks, tabs and
    // returns at its ends, ended after its first ".", "?" or "!" when that
    // stands at index 4 or later. Longer than 28 characters, it is cut to
    // 28, then at its last blank, tab or return when that stands at index 16
    // or later, and "..." follows.
    std::string GetDefaultBookmarkName() const;

    OVTextDisplay* GetDisplay() const { return mDisplay; }

private:
    OVSPText* GetSPText() const;
    OVScript* GetScript() const;

    OVTextDisplay* mDisplay;
};
