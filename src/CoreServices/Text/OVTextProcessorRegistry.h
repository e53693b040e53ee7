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
    bool mProcessingEnabled = true;
};
