/*
 * Translates edit action names into command ids and carries an enabled state back to a flag the
 * caller owns.
 */
#include "OMCommandBOOLImp.h"

#include <utility>

namespace {

constexpr std::pair<const char*, int> kActionTags[] = {
    {"cut:", 12}, {"copy:", 13}, {"paste:", 14}, {"delete:", 15}, {"selectAll:", 16}};

} // namespace

int OMCommandBOOLImp::TagForAction(const std::string& action)
{
    for (const auto& [name, tag] : kActionTags)
        if (action == name)
            return tag;
    return 0;
}

std::unique_ptr<OMCommandBOOLImp> OMCommandBOOLImp::ForAction(const std::string& action,
                                                              bool* enabled)
{
    // The flag is only pointed to, so it must outlive the returned object.
    return std::make_unique<OMCommandBOOLImp>(enabled, TagForAction(action));
}

void OMCommandBOOLImp::SetEnabled(bool enabled)
{
    // A null flag drops the answer.
    if (mEnabled)
        *mEnabled = enabled;
}
