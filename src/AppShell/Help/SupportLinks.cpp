/*
 * Builds the rich text of the support dialog's links. LinkSupportParagraph works in two passes: it
 * first finds the link texts in the plain paragraph, then writes the paragraph from left to right,
 * escaping the text between links and making anchors of the rest. Searching before escaping keeps
 * the positions valid, because escaping changes lengths.
 */
#include "SupportLinks.h"

#include "HelpLinks.h"

namespace {

// Goes through the text once, so the ampersand of an added entity is not escaped again: "a<b"
// becomes "a&lt;b". Bytes of multi-byte UTF-8 characters pass through unchanged.
std::string EscapeSupportHTML(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '\'')
            escaped += "&#39;";
        else
            escaped += c;
    }
    return escaped;
}

std::string SupportAnchor(const std::string& address, const std::string& text,
                          const std::string& fontFamily, int pixelSize)
{
    return "<span style=\"font-family:'" + EscapeSupportHTML(fontFamily) +
           "'; font-size:" + std::to_string(pixelSize) + "px\"><a href=\"" +
           EscapeSupportHTML(address) + "\">" + EscapeSupportHTML(text) + "</a></span>";
}

} // namespace

const std::vector<SupportLink>& GetSupportLinks()
{
    // Built once and not changed afterwards, so the pointers LinkSupportParagraph keeps to its
    // elements stay valid. The order matters: when two texts overlap, the earlier entry wins.
    static const std::vector<SupportLink> links = {
        {"knowledge base", std::string(kMakerWebHost) + "/support/knowledge-base/"},
        {"interactive troubleshooter", std::string(kMakerWebHost) + "/support/troubleshooter/"},
        {"email", std::string(kMakerWebHost) + "/support/email/"},
        {"chat", std::string(kMakerWebHost) + "/support/chat/"},
        {"phone ticket", std::string(kMakerWebHost) + "/support/call-us/"},
    };
    return links;
}

std::string LinkSupportParagraph(const std::string& paragraph, const std::string& fontFamily,
                                 int pixelSize)
{
    // Where each link starts in the plain paragraph; a later link text that
    // lies inside an earlier one's anchor is not linked again.
    struct Placed
    {
        std::size_t mStart;
        std::size_t mLength;
        const SupportLink* mLink;
    };
    std::vector<Placed> placed;
    for (const SupportLink& link : GetSupportLinks()) {
        // The search is exact, case included, and finds the first occurrence alone. If that one
        // overlaps a placed link, later occurrences are not tried.
        const std::size_t at = paragraph.find(link.mText);
        if (at == std::string::npos)
            continue;
        bool overlaps = false;
        // Two half-open ranges overlap when each starts before the other ends. In "Use chat or
        // email", email covers 12 to 17 and chat 4 to 8; 12 is not below 8, so both are kept.
        for (const Placed& other : placed)
            overlaps = overlaps ||
                       (at < other.mStart + other.mLength && other.mStart < at + link.mText.size());
        if (!overlaps)
            placed.push_back({at, link.mText.size(), &link});
    }
    std::string html;
    std::size_t next = 0;
    while (next < paragraph.size()) {
        const Placed* first = nullptr;
        // The placed links are in list order, not text order, so each round picks the nearest one
        // not yet written. In "Use chat or email", chat at 4 is taken before email at 12.
        for (const Placed& candidate : placed)
            if (candidate.mStart >= next && (!first || candidate.mStart < first->mStart))
                first = &candidate;
        if (!first) {
            html += EscapeSupportHTML(paragraph.substr(next));
            break;
        }
        html += EscapeSupportHTML(paragraph.substr(next, first->mStart - next));
        html += SupportAnchor(first->mLink->mAddress, first->mLink->mText, fontFamily, pixelSize);
        // Continues after the link's plain length, not its anchor's: after chat, next is 4 + 4 =
        // 8, and the following round writes " or " before email.
        next = first->mStart + first->mLength;
    }
    return html;
}

std::string SupportHyperlink(const std::string& address, const std::string& fontFamily,
                             int pixelSize)
{
    return SupportAnchor(address, address, fontFamily, pixelSize);
}
