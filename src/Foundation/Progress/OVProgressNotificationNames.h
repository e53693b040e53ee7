#pragma once

#include <string>

// The notifications by which long operations report progress to whatever
// progress displays observe them.
namespace OVProgressMessages {

inline const std::string kStartProgress = "Start Progress";
inline const std::string kIncrementProgress = "Increment Progress";
inline const std::string kStopProgress = "Stop Progress";

} // namespace OVProgressMessages
