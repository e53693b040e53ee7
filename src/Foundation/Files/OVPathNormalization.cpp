#include "OVPathNormalization.h"

#include <vector>

namespace {

bool IsSeparator(char c)
{
    return c == '/' || c == '\\';
}

// Every separator is a token of its own; the text before, between and after
// them (possibly empty) is a token too.
std::vector<std::string> Tokenize(const std::string& path)
{
    std::vector<std::string> tokens;
    std::string text;
    for (char c : path) {
        if (IsSeparator(c)) {
            tokens.push_back(text);
            text.clear();
            tokens.emplace_back(1, c);
        } else {
            text += c;
        }
    }
    tokens.push_back(text);
    return tokens;
}

} // namespace

std::string NormalizePath(const std::string& path)
{
    const std::vector<std::string> tokens = Tokenize(path);
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& token = tokens[i];
        if (token.empty())
            continue;
        if (token == ".") {
            ++i; // its separator
        } else if (token == "..") {
            // A component and the separator before it; the leading separator
            // and a first component stay.
            if (kept.size() >= 3)
                kept.resize(kept.size() - 2);
            ++i;
        } else {
            kept.push_back(token);
        }
    }
    std::string result;
    for (const std::string& token : kept)
        result += token;
    return result;
}
