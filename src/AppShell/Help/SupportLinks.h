#pragma once

#include <string>
#include <vector>

// The links of the support dialog's paragraph: each link text becomes, at
// its first occurrence, a link to one of the maker's support pages.
struct SupportLink
{
    std::string mText;
    std::string mAddress;
};

inline constexpr const char* kSupportVersionText = "9.0.9";

// In order: "knowledge base", "interactive troubleshooter", "email", "chat",
// "phone ticket".
const std::vector<SupportLink>& GetSupportLinks();

// The paragraph as rich text: its characters escaped for HTML, the first
// occurrence of each link text made an anchor to its page, each anchor in
// a span of the font family and of the size in px. A link text that does
// not occur leaves the paragraph as it is.
std::string LinkSupportParagraph(const std::string& paragraph, const std::string& fontFamily,
                                 int pixelSize);
// A single link whose visible text is its address, in the same kind of span.
std::string SupportHyperlink(const std::string& address, const std::string& fontFamily,
                             int pixelSize);
