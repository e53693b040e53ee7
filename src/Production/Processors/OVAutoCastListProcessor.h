#pragma once

#include "OVGenericRange.h"
#include "OVObserver.h"
#include "OVTextProcessor.h"

#include <cstdint>
#include <string>
#include <vector>

class OVSPText;
class OVScript;

// Keeps each "Cast List" paragraph of a script text in step with the scene
// it stands in: after edits of its scene, changes of scene properties or of
// elements and a change of the cast-list sort order, the paragraph is
// rewritten with the scene's current cast list, such as "(ANNA, BEN)". The
// script text owns it; the program installs its maker at start-up.
class OVAutoCastListProcessor : public OVTextProcessor, public OVObserver
{
public:
    // Characters rewritten at most in one pass.
    static constexpr std::int32_t kChunkSize = 20000;
    static constexpr double kRate = 2.0;
    // Undo group of a rewrite, reusing the most recent step.
    static constexpr int kUndoRewrite = 16;

    explicit OVAutoCastListProcessor(OVSPText& text);
    ~OVAutoCastListProcessor() override;

    // Queues the whole scenes the range touches, and only when a Cast List
    // paragraph lies in them; nothing before the first scene heading.
    void AddRange(const OVGenericRange<int>& range, bool priority) override;
    // Nothing is pending without scenes or without a Cast List paragraph.
    bool HasPendingWork() const override;
    // Only while the text is active and the scene list is up to date.
    void Process(std::int32_t budget) override;
    // Rewrites the first Cast List paragraph after the scene heading at or
    // before the range start, then those up to the range end; the scene
    // list is rebuilt after a rewrite.
    void ProcessRange(const OVGenericRange<int>& range,
                      std::vector<OVGenericRange<int>>& requeue) override;
    std::int32_t GetChunkSize() const override { return kChunkSize; }
    // "scene properties changed" and "Element Changed" queue the scene of
    // the selection start; "castlist sort order changed" the whole text.
    void Notify(const OVNotification& notification) override;

    // The closing return of the nearest Scene Heading paragraph at or
    // before the offset; -1 when there is none.
    std::int32_t FindSceneHeadingEnd(std::int32_t offset) const;

    // The processor's text as a script text; null for any other text.
    OVSPText* GetSPText() const;
    // The cast list of the scene holding the offset as "(ANNA, BEN)", in
    // the script's sort order; empty for a scene without characters.
    std::string BuildCastListText(std::int32_t offset) const;
    // The start of the first Cast List paragraph from the range start that
    // does not start beyond the range end; -1 when there is none.
    std::int32_t FindCastListParagraph(const OVGenericRange<int>& range) const;
    // The paragraph at the offset gets the text unless it reads the same
    // ignoring case; one undo step.
    void UpdateCastListParagraph(std::int32_t offset, const std::string& text);

    // Whether a rewrite happened since the last pass ended, and the
    // paragraphs it rewrote.
    bool HasChangedText() const { return mChangedText; }
    OVGenericRange<int> GetChangedRange() const { return mChangedRange; }

    // The maker the program installs at start-up, and its removal.
    static void Install();
    static void Remove();

private:
    OVScript* GetScript() const;
    // The next Cast List paragraph at or after the offset that starts by
    // limit, -1 for none.
    std::int32_t NextCastListParagraph(std::int32_t offset, std::int32_t limit = INT32_MAX) const;

    bool mChangedText = false;
    OVGenericRange<int> mChangedRange{0, 0};
};
