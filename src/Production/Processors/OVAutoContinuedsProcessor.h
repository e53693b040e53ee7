#pragma once

#include "OVAutoContinuedsProcessorBase.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class OVScript;
class OVStyleSheetID;
class OVTextInterface;

// Keeps the character cues of the scenes on screen in step with automatic
// CONT'D: a cue whose speaker also spoke the previous cue of the same scene
// ends with the dialogue-top text of the MORE and CONT'D settings, and no
// other cue does. Its changes are ordinary text edits, undoable and never
// marked as revisions. The script owns it; the program installs its maker
// at start-up.
class OVAutoContinuedsProcessor : public OVAutoContinuedsProcessorBase
{
public:
    // Bare names of the speakers before a cue, the most recent first.
    using Speakers = std::deque<std::string>;

    static constexpr int kPeriod = 500;
    // Undo groups of the automatic edits, both reusing the most recent step.
    static constexpr int kUndoRemoveContinued = 11;
    static constexpr int kUndoAddContinued = 16;

    explicit OVAutoContinuedsProcessor(OVScript& script);
    ~OVAutoContinuedsProcessor() override;

    // When the automatic setting changed, the whole text is queued; then
    // the scenes on screen are brought up to date. The budget is not used.
    void Process(std::int32_t budget) override;
    // An edit since the last pass makes a pass due (the user's input wakes
    // the timer too: the caret may have left a cue, or other scenes come
    // into view); after a pass the timer sleeps.
    void AddRange(const OVGenericRange<int>& range, bool priority) override;
    bool HasPendingWork() const override;
    // Brings every scene that overlaps the range up to date, whole; nothing
    // while the setting is off or the script has no "Character" element.
    void ProcessRange(const OVGenericRange<int>& range,
                      std::vector<OVGenericRange<int>>& requeue) override;
    // Takes the dialogue-top text out of every cue of the script, as one
    // undo step.
    void RemoveAll() override;

    // The cue paragraph at the offset of the text (the script text, or a
    // column of a dual-dialogue block) gains the dialogue-top text at its
    // end; answers the characters inserted, 0 when it already held it.
    std::int32_t AddContinuedToCue(OVTextInterface& text, std::int32_t offset);
    // The first occurrence of the dialogue-top text leaves the cue paragraph
    // at the offset, with the blank before it; what follows it stays and
    // nothing outside the paragraph goes. Answers the characters deleted.
    std::int32_t RemoveContinuedFromCue(OVTextInterface& text, std::int32_t offset);
    // The cue holds the dialogue-top text, curly quotes counting as straight
    // ones; an empty dialogue-top text is in every cue.
    bool ContainsContinued(const std::string& cue) const;
    // One of the cue's extensions is "(V.O.)", in any case.
    static bool IsVoiceOverCue(const std::string& cue);
    // A column's cue against the speaker before its block.
    void UpdateDualDialogueCue(const std::string& cue, OVTextInterface& column,
                               const Speakers& previous);

    // The maker the program installs at start-up, and its removal.
    static void Install();
    static void Remove();

private:
    // One scene [start, end); answers its end after the edits.
    std::int32_t ProcessScene(std::int32_t start, std::int32_t end, const OVStyleSheetID& cueStyle);
    void HandleCue(std::int32_t cue, std::int32_t& end, Speakers& previous);
    // The block at the offset; false when its data does not read.
    bool HandleBlock(std::int32_t offset, Speakers& previous);
    std::string GetDialogueTop() const;
    // The edit of the range (as the change notice queues it) changed no
    // cue, no heading and no paragraph break.
    bool LeavesTheCuesAsTheyWere(const OVGenericRange<int>& range) const;

    OVScript* mScript;
    bool mAutoOn;
    bool mPassDue = true;
    // The last pass left a cue because the caret stood in it.
    bool mCueWaits = false;
};
