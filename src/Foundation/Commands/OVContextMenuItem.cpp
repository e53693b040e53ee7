/*
 * Stores an entry's values as given; there are no setters, so they change only by assigning a
 * whole item.
 */
#include "OVContextMenuItem.h"

OVContextMenuItem::OVContextMenuItem(const std::string& title, int commandId, bool enabled,
                                     bool checked, const std::string& kind)
    : mTitle(title), mCommandId(commandId), mEnabled(enabled), mChecked(checked), mKind(kind)
{}

OVContextMenuItem::~OVContextMenuItem() = default;
