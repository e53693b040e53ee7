/*
 * One walker both checks a report text against its arguments and fills it in, so the two public
 * functions can't disagree about what a directive is.
 */
#include "ReportFormat.h"

#include "OVNumberText.h"

#include <cstddef>

namespace {

// Walks the directives; with out set, also writes the filled-in text.
bool WalkFormat(const std::string& format, const std::vector<ReportFormatArgument>& arguments,
                std::string* out)
{
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            if (out)
                out->push_back(c);
            continue;
        }
        // A lone % at the end has no kind to read and fails the text.
        if (i + 1 >= format.size())
            return false;
        const char kind = format[++i];
        if (kind == '%') {
            if (out)
                out->push_back('%');
            continue;
        }
        // Widths and flags fail here too, as in "%5d". Only %d and %s advance next; %% takes no
        // argument.
        if ((kind != 'd' && kind != 's') || next >= arguments.size())
            return false;
        const ReportFormatArgument& argument = arguments[next++];
        if (argument.mIsText != (kind == 's'))
            return false;
        if (out)
            *out += argument.mIsText ? argument.mText : IntToString(argument.mNumber);
    }
    return true;
}

} // namespace

bool IsReportFormatSafe(const std::string& format,
                        const std::vector<ReportFormatArgument>& arguments)
{
    return WalkFormat(format, arguments, nullptr);
}

std::string FormatReportText(const std::string& format,
                             const std::vector<ReportFormatArgument>& arguments)
{
    std::string filled;
    // Text filled in before the failing directive is dropped, so the result is never half filled.
    if (!WalkFormat(format, arguments, &filled))
        return format;
    return filled;
}
