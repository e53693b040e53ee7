/*
 * Holds the keys of the session's texts and declares CollabText, which turns a key into its text.
 * A value must agree with its entry in the string tables, so the two change together.
 */
#pragma once

#include <string>

// The session's texts in the bundle string tables, by number or role.
inline constexpr const char* kCollabJoinedText = "205";
inline constexpr const char* kCollabLeftText = "206";
inline constexpr const char* kCollabSessionEndedText = "207";
inline constexpr const char* kCollabHasControlText = "208";
inline constexpr const char* kCollabUserLinePrefixText = "209";
inline constexpr const char* kCollabCannotStartText = "210";
// The numbers have gaps, here from 210 to 213, so a key cannot be worked out from its neighbour.
inline constexpr const char* kCollabShareQuestionText = "213";
inline constexpr const char* kCollabShareInformativeText = "214";
inline constexpr const char* kCollabVersionText1 = "218";
inline constexpr const char* kCollabVersionText2 = "219";
inline constexpr const char* kCollabVersionText3 = "220";
inline constexpr const char* kCollabControlQuestionText = "221";
// From here on each value is the constant's own name without the closing "Text".
inline constexpr const char* kCollabLeaveQuestionText = "kCollabLeaveQuestion";
inline constexpr const char* kCollabJoinTitleText = "kCollabJoinTitle";
inline constexpr const char* kCollabJoinQuestionText = "kCollabJoinQuestion";
inline constexpr const char* kCollabJoinInformativeText = "kCollabJoinInformative";
inline constexpr const char* kCollabAllowText = "kCollabAllow";
inline constexpr const char* kCollabRefuseText = "kCollabRefuse";
inline constexpr const char* kCollabWrongCodeText = "kCollabWrongCode";
inline constexpr const char* kCollabNotASessionText = "kCollabNotASession";

// The text of the key.
std::string CollabText(const char* key);
