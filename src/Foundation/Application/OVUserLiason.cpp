/*
 * Default confirmation handling that does nothing, for liaisons without such a window.
 */
#include "OVUserLiason.h"

void OVUserLiason::ShowConfirmation(const std::string&, const OVGenericPoint<int>&) {}

void OVUserLiason::TakeDownConfirmation() {}
