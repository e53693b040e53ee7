/*
 * Turns the server's text answer into version entries: Parse cuts the body into lines and
 * ReadVersionLine cuts each line at its tabs.
 */
#include "OVCorlanVersionList.h"

#include "OVCorlanProject.h"

#include <array>
#include <cstddef>

namespace {

OVCorlanVersion ReadVersionLine(const std::string& line)
{
    // Fields the line lacks stay empty: "7\tAct two" gives a number and a draft name only.
    // Anything after a fourth tab is dropped.
    std::array<std::string, 4> fields;
    std::size_t field = 0;
    std::size_t start = 0;
    while (field < fields.size()) {
        const std::size_t tab = line.find('\t', start);
        fields[field++] = line.substr(start, tab == std::string::npos ? tab : tab - start);
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
    return {fields[0], fields[1], fields[2], OVCorlanProject::FormatServerDate(fields[3])};
}

} // namespace

void OVCorlanVersionList::Parse(const std::string& body)
{
    mVersions.clear();
    // These answers hold no versions; read as a line, "no" would become a version numbered "no".
    if (body == "no" || body == "error")
        return;
    std::size_t start = 0;
    while (start < body.size()) {
        const std::size_t end = body.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string::npos ? body.size() : end;
        // Either break character ends a line, so "\r\n" leaves an empty piece between the two,
        // skipped here along with blank lines. "1\r\n2" gives two versions.
        if (stop > start)
            mVersions.push_back(ReadVersionLine(body.substr(start, stop - start)));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}
