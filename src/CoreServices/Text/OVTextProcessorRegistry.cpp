/*
 * Routes edits of a text to the processors whose GetText answers that text; the list holds plain
 * pointers and deletes none of them. TextChanged and InvalidateText walk a copy of the list and
 * ask IsRegistered before each call, so a processor removed during the round is passed over and
 * one added during it is not reached. Holds stop TextChanged only; InvalidateText goes through
 * regardless.
 */
#include "OVTextProcessorRegistry.h"

#include "OVTextProcessor.h"

#include <algorithm>

void OVTextProcessorRegistry::Add(OVTextProcessor* processor)
{
    // Duplicates are kept: a processor added twice hears each edit twice and needs two Remove
    // calls.
    mProcessors.push_back(processor);
}

void OVTextProcessorRegistry::Remove(OVTextProcessor* processor)
{
    const auto found = std::find(mProcessors.begin(), mProcessors.end(), processor);
    if (found != mProcessors.end())
        mProcessors.erase(found);
}

bool OVTextProcessorRegistry::IsRegistered(const OVTextProcessor* processor) const
{
    return std::find(mProcessors.begin(), mProcessors.end(), processor) != mProcessors.end();
}

void OVTextProcessorRegistry::TextChanged(const OVTextInterface* text, std::int32_t offset,
                                          std::int32_t count)
{
    if (std::find(mHeldTexts.begin(), mHeldTexts.end(), text) != mHeldTexts.end())
        return;
    // A copy: a processor may come or go while the notice goes round.
    const std::vector<OVTextProcessor*> processors = mProcessors;
    for (OVTextProcessor* processor : processors) {
        // IsRegistered comes first because it only compares pointers, while GetText would read a
        // processor that may already be destroyed.
        if (IsRegistered(processor) && processor->GetText() == text) {
            ++mNoticesPassed;
            processor->TextChanged(offset, count);
        }
    }
}

void OVTextProcessorRegistry::HoldNotices(const OVTextInterface* text)
{
    // Two holds make two entries and each release erases one, so notices resume after the second
    // release.
    mHeldTexts.push_back(text);
}

void OVTextProcessorRegistry::ReleaseNotices(const OVTextInterface* text)
{
    const auto found = std::find(mHeldTexts.begin(), mHeldTexts.end(), text);
    if (found != mHeldTexts.end())
        mHeldTexts.erase(found);
}

void OVTextProcessorRegistry::InvalidateText(const OVTextInterface* text)
{
    const std::vector<OVTextProcessor*> processors = mProcessors;
    for (OVTextProcessor* processor : processors) {
        if (IsRegistered(processor) && processor->GetText() == text)
            processor->AddRange(processor->GetDocumentRange(), false);
    }
}
