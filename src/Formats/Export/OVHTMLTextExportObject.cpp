/*
 * Wraps the base's line-by-line layout export in one web page. The first step writes the page
 * header before its line, and the step that ends the text writes the footer, so both frame the
 * lines in a single preformatted block. The base calls back into Encode for the text of a line,
 * where markup characters are escaped before the conversion to the file's encoding.
 */
#include "OVHTMLTextExportObject.h"

#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

namespace {

constexpr const char* kHTMLLineEnd = "\r";
// The program's maker, named in a comment and as the target of the link.
constexpr const char* kMakerTelephone = "Orvane support: +1 555 0100";
constexpr const char* kMakerWebAddress = "https://orvane.example.org";

} // namespace

OVHTMLTextExportObject::OVHTMLTextExportObject(OVTextInterface* text, OVOStream* stream,
                                               const std::string& name)
    : OVLayoutTextExportObjectBase(text, stream, name, true)
{
    // Passing true to the base turned on scene numbers as well; only the page headers, form feeds
    // and marker lines go off again.
    mPageHeaders = false;
}

std::string OVHTMLTextExportObject::Encode(const std::string& roman) const
{
    // One pass over the source, so the "&" of an entity just added is not escaped again: "A&B"
    // becomes "A&amp;B".
    std::string escaped;
    escaped.reserve(roman.size());
    for (const char c : roman) {
        switch (c) {
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '&':
            escaped += "&amp;";
            break;
        default:
            escaped += c;
        }
    }
    return ToFileText(escaped);
}

bool OVHTMLTextExportObject::DoStep(int& position)
{
    if (position == 0)
        WritePageHeader();
    // An empty text ends in its first step, which then writes header and footer alike.
    const bool more = OVLayoutTextExportObjectBase::DoStep(position);
    if (!more)
        WritePageFooter();
    return more;
}

void OVHTMLTextExportObject::WriteProgramLink()
{
    Write(std::string("<a href = \"") + kMakerWebAddress + "\">");
    Write(Encode(GetResourceString(kOrvaneHTMLGeneratorTextStr)));
    Write("</a>");
}

void OVHTMLTextExportObject::WriteNavigation(bool top)
{
    Write(std::string("<center>") + kHTMLLineEnd + "[" + kHTMLLineEnd);
    // The bar at the top leads to the bottom and the other way round.
    Write(top ? "<A HREF=\"#bottom\">bottom</A>" : "<A HREF=\"#top\">top</A>");
    Write(std::string(kHTMLLineEnd) + "]" + kHTMLLineEnd + "</center>" + kHTMLLineEnd);
}

void OVHTMLTextExportObject::WritePageHeader()
{
    Write(std::string("<html>") + kHTMLLineEnd + "<meta charset=\"utf-8\">" + kHTMLLineEnd +
          "<body>" + kHTMLLineEnd + kHTMLLineEnd);
    Write("<!-- " + Encode(GetResourceString(kOrvaneHTMLTitleTextStr)) + "-->" + kHTMLLineEnd);
    Write("<!--" + Encode(GetResourceString(kOrvaneHTMLTitlePageTextStr)) + "-->" + kHTMLLineEnd);
    Write(std::string("<!-- ") + kMakerTelephone + "-->" + kHTMLLineEnd);
    Write(std::string("<!-- ") + kMakerWebAddress + "-->" + kHTMLLineEnd + kHTMLLineEnd);
    Write(std::string("<A NAME=\"top\"> </A>") + kHTMLLineEnd + "<center> Script created with ");
    WriteProgramLink();
    Write(Encode(GetResourceString(kOrvaneHTMLCharacterTextStr)) + " </center> " + kHTMLLineEnd +
          "<hr>" + kHTMLLineEnd);
    WriteNavigation(true);
    // The block opened here stays open across steps until the footer closes it; the blanks and
    // line ends of the layout depend on it.
    Write(std::string("<pre>") + kHTMLLineEnd);
}

void OVHTMLTextExportObject::WritePageFooter()
{
    Write(std::string("</pre>") + kHTMLLineEnd);
    WriteNavigation(false);
    Write(std::string("<A NAME=\"bottom\"> </A>") + kHTMLLineEnd + "<hr>" + kHTMLLineEnd +
          "<center> Script created with ");
    WriteProgramLink();
    Write(Encode(GetResourceString(kOrvaneHTMLCharacterTextStr)) + " </center> " + kHTMLLineEnd +
          "</body>" + kHTMLLineEnd + "</html>" + kHTMLLineEnd);
}
