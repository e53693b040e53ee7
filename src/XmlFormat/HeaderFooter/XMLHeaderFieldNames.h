#pragma once

#include <string>

// How the saved document names header and footer fields.
inline const std::string kDynamicLabelElement = "DynamicLabel";
inline const std::string kDynamicLabelType = "Type";
// The file's name of the collated-revisions field; the other fields keep
// the labels they show.
inline const std::string kLastRevisedLabel = "Last Revised";
