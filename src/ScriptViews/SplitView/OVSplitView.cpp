/*
 * Gives each split view its own command factory and a divider setter that throws unless
 * overridden.
 */
#include "OVSplitView.h"

#include "OVSplitViewCommandFactory.h"

#include <stdexcept>

OVSplitView::OVSplitView() : mCommandFactory(std::make_unique<OVSplitViewCommandFactory>()) {}

// Defined here because unique_ptr needs the complete factory type to delete it.
OVSplitView::~OVSplitView() = default;

void OVSplitView::SetDividerPosition(std::int16_t /*position*/)
{
    throw std::logic_error("not implemented");
}
