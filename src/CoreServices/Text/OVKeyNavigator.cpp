/*
 * Picks the navigator class for a platform style and passes the implementation on to it.
 */
#include "OVKeyNavigator.h"

#include "OVKeyNavigatorImp.h"
#include "OVMacKeyNavigator.h"
#include "OVWindowsKeyNavigator.h"

OVKeyNavigator::OVKeyNavigator(OVKeyNavigatorImp* imp) : mImp(imp) {}

// Defined here, where OVKeyNavigatorImp is a complete type, as the unique_ptr needs to delete it.
OVKeyNavigator::~OVKeyNavigator() = default;

OVKeyNavigator* CreateKeyNavigator(int style, OVKeyNavigatorImp* imp)
{
    switch (style) {
    case kMacKeyNavigatorStyle:
        return new OVMacKeyNavigator(imp);
    case kWindowsKeyNavigatorStyle:
        return new OVWindowsKeyNavigator(imp);
    default:
        // Nobody else takes it: it must not leak.
        delete imp;
        return nullptr;
    }
}
