#pragma once

#include "OVFontSpec.h"

#include <cstdint>
#include <string>

// The kinds of field a header or footer may hold. Each stands for a value
// that changes from page to page and is filled in when the page is drawn.
constexpr std::int32_t kHeaderFieldPage = 1;
constexpr std::int32_t kHeaderFieldDate = 2;
constexpr std::int32_t kHeaderFieldScene = 3;
constexpr std::int32_t kHeaderFieldLabel = 4;
constexpr std::int32_t kHeaderFieldActiveRevision = 5;
constexpr std::int32_t kHeaderFieldCollatedRevisions = 6;
constexpr std::int32_t kHeaderFieldFileName = 7;
constexpr std::int32_t kHeaderFieldKindCount = 7;

// The label a field shows while a header is edited, which the document
// format also uses as the field's name; empty for a kind outside 1 to 7.
std::string GetHeaderFieldLabel(std::int32_t kind);

// The font fields are labelled in: the screenplay font at 12 points, plain,
// black on white, the same for the whole process.
const OVFontSpec& GetHeaderFieldFont();
