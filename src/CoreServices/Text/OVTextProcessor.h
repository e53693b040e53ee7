#pragma once

#include "OVGenericRange.h"
#include "OVPeriodicAction.h"
#include "OVPeriodicActionInvoker.h"
#include "OVRangeRegion.h"

#include <cstdint>
#include <memory>
#include <vector>

class OVTextInterface;
class OVTextProcessorRegistry;

// Background work over a text in small slices while the user is idle; its
// timer sleeps once a pass leaves no work, until a range is queued. The
// processor keeps the ranges still to do, and the ranges to do first; edits
// of the text queue the edited ranges first. Each call works through at most
// the chunk size of characters, visible text only unless told otherwise.
class OVTextProcessor : public OVPeriodicAction
{
public:
    static constexpr std::int32_t kDefaultChunkSize = 600;

    // With registerProcessor the processor receives the text's change
    // notices until it is destroyed. It starts disabled.
    OVTextProcessor(OVTextInterface* text, bool registerProcessor);
    ~OVTextProcessor() override;

    OVTextProcessor(const OVTextProcessor&) = delete;
    OVTextProcessor& operator=(const OVTextProcessor&) = delete;

    // Calls Process with the chunk size.
    void DoPeriodicAction() override;
    // False while disabled; otherwise whether the active ranges meet the
    // visible text (or, for whole-text processors, are not empty).
    bool HasPendingWork() const override;

    // Queues a range; ignored while a pass runs.
    virtual void AddRange(const OVGenericRange<int>& range, bool priority);
    // Does the work of one range; may list ranges to be queued again.
    virtual void ProcessRange(const OVGenericRange<int>& range,
                              std::vector<OVGenericRange<int>>& requeue) = 0;
    virtual std::int32_t GetChunkSize() const;
    // One pass over at most budget characters.
    virtual void Process(std::int32_t budget);
    // How far an edit spreads: two characters each side.
    virtual OVGenericRange<int> ExtendRange(const OVGenericRange<int>& range) const;

    OVTextInterface* GetText() const { return mText; }
    OVGenericRange<int> GetDocumentRange() const;
    OVGenericRange<int> GetVisibleRange() const;
    OVGenericRange<int> GetSelection() const;

    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    bool IsVisibleOnly() const { return mVisibleOnly; }
    void SetVisibleOnly(bool visibleOnly) { mVisibleOnly = visibleOnly; }
    bool IsProcessing() const { return mProcessing; }

    // The union of the ranges whose look changed during the current pass.
    OVGenericRange<int> GetDirtyRange() const { return mDirtyRange; }
    void ClearDirtyRange() { mDirtyRange = {0, 0}; }
    void ExtendDirtyRange(const OVGenericRange<int>& range);

    // Both queues follow an edit of the text.
    void AdjustForInsertion(std::int32_t offset, std::int32_t count);
    void AdjustForDeletion(const OVGenericRange<int>& range);
    // count characters were inserted at offset, or, when count <= 0, -count
    // characters deleted there: the queues follow and the edited range,
    // widened by ExtendRange, is queued first.
    void TextChanged(std::int32_t offset, std::int32_t count);

    // Takes the range out of both queues.
    void RemovePendingRange(const OVGenericRange<int>& range);

    // The ranges worked on next: the priority ranges when there are any.
    OVRangeRegion GetActiveRegion() const;
    const OVRangeRegion& GetPendingRegion() const { return mPending; }
    const OVRangeRegion& GetPriorityRegion() const { return mPriority; }

    static OVTextProcessorRegistry& GetRegistry();

protected:
    // Subclasses make the timer that calls them.
    void SetInvoker(std::unique_ptr<OVPeriodicActionInvoker> invoker);

private:
    std::unique_ptr<OVPeriodicActionInvoker> mInvoker;
    OVTextInterface* mText;
    bool mEnabled;
    bool mVisibleOnly;
    std::int32_t mChunkSize;
    OVRangeRegion mPending;
    OVRangeRegion mPriority;
    OVGenericRange<int> mDirtyRange;
    bool mProcessing;
};
