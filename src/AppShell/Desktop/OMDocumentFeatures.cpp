/*
 * Holds one map from action to callable for the whole program, in which no stored callable is ever
 * empty.
 */
#include "OMDocumentFeatures.h"

#include <map>
#include <utility>

namespace {

std::map<std::string, OMDocumentFeatures::Entry>& InstalledFeatureEntries()
{
    static std::map<std::string, OMDocumentFeatures::Entry> entries;
    return entries;
}

} // namespace

void OMDocumentFeatures::Install(const std::string& action, Entry entry)
{
    if (!entry) {
        Remove(action);
        return;
    }
    InstalledFeatureEntries()[action] = std::move(entry);
}

void OMDocumentFeatures::Remove(const std::string& action)
{
    InstalledFeatureEntries().erase(action);
}

void OMDocumentFeatures::RemoveAll()
{
    InstalledFeatureEntries().clear();
}

const OMDocumentFeatures::Entry* OMDocumentFeatures::Find(const std::string& action)
{
    const auto found = InstalledFeatureEntries().find(action);
    // The pointer leads into the map itself, so it is good only until that action's entry is
    // removed; replacing the entry changes what it points to.
    return found == InstalledFeatureEntries().end() ? nullptr : &found->second;
}
