#pragma once

#include "OVTextProcessor.h"
#include "OVTextProcessorRegistry.h"

class OVTextInterface;

// Holds the text's edit notices from its processors for its lifetime: for
// edits taken back before it ends, such as the objects a write puts into
// the text and takes out again.
class StHeldProcessorNotices
{
public:
    explicit StHeldProcessorNotices(const OVTextInterface* text) : mText(text)
    {
        OVTextProcessor::GetRegistry().HoldNotices(mText);
    }
    ~StHeldProcessorNotices() { OVTextProcessor::GetRegistry().ReleaseNotices(mText); }
    StHeldProcessorNotices(const StHeldProcessorNotices&) = delete;
    StHeldProcessorNotices& operator=(const StHeldProcessorNotices&) = delete;

private:
    const OVTextInterface* mText;
};
