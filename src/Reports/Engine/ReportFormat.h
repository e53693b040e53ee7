#pragma once

#include <string>
#include <utility>
#include <vector>

// The report texts that take numbers or names come from the resource files,
// which a translator or a damaged file can change. They are never handed to
// printf: each is checked against the arguments the report has for it, and
// one that asks for anything else is written as it stands.

// One argument of a report text: a number for %d, a text for %s.
struct ReportFormatArgument
{
    ReportFormatArgument(int number) : mIsText(false), mNumber(number) {}
    ReportFormatArgument(std::string text) : mIsText(true), mText(std::move(text)) {}
    ReportFormatArgument(const char* text) : mIsText(true), mText(text) {}

    bool mIsText;
    int mNumber = 0;
    std::string mText;
};

// Whether every directive of the text is %%, or %d or %s taking the next
// argument of that kind; a text may use fewer arguments than given.
bool IsReportFormatSafe(const std::string& format,
                        const std::vector<ReportFormatArgument>& arguments);

// The text with its directives filled in (%d in decimal, %s as given, %% as
// %); the text unchanged when it is not safe for the arguments.
std::string FormatReportText(const std::string& format,
                             const std::vector<ReportFormatArgument>& arguments);
