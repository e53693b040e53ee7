#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the end of the last display line the selection touches,
// before a return that ends it.
class OVLineEndNavigator : public OVTextNavigatorImp
{
public:
    explicit OVLineEndNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVLineEndNavigator() override;

    bool HandleKey() override;
};
