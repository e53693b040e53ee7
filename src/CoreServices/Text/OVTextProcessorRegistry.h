#pragma once

#include <cstdint>
#include <vector>

class OVTextInterface;
class OVTextProcessor;

// The live text processors, which hear of every edit of their texts.
class OVTextProcessorRegistry
{
public:
    OVTextProcessorRegistry() = default;

    OVTextProcessorRegistry(const OVTextProcessorRegistry&) = delete;
    OVTextProcessorRegistry& operator=(const OVTextProcessorRegistry&) = delete;

    void Add(OVTextProcessor* processor);
    // Removes the first entry of the processor.
    void Remove(OVTextProcessor* processor);

    // Passes an edit of the text to each of its processors: count > 0
    // characters inserted at offset, or -count deleted there.
    void TextChanged(const OVTextInterface* text, std::int32_t offset, std::int32_t count);
    // While held (holds nest), the text's edits reach none of its
    // processors: for edits that are taken back before the hold ends, which
    // leave the processors' work as it was.
    void HoldNotices(const OVTextInterface* text);
    void ReleaseNotices(const OVTextInterface* text);
    // The edits passed on to processors so far, one for each processor.
    std::uint64_t GetNoticesPassed() const { return mNoticesPassed; }
    // Queues the whole text, as ordinary work, in each of its processors.
    void InvalidateText(const OVTextInterface* text);

    // Kept for the pop-up windows that pause background work; the
    // processors do not consult it.
    void SetProcessingEnabled(bool enabled) { mProcessingEnabled = enabled; }
    bool IsProcessingEnabled() const { return mProcessingEnabled; }

    const std::vector<OVTextProcessor*>& GetProcessors() const { return mProcessors; }

private:
    bool IsRegistered(const OVTextProcessor* processor) const;

    std::vector<OVTextProcessor*> mProcessors;
    std::vector<const OVTextInterface*> mHeldTexts;
    std::uint64_t mNoticesPassed = 0;
    bool mProcessingEnabled = true;
};
