#include "MacroRows.h"

#include "OVMacroObject.h"

namespace {

// The rows that have keys.
constexpr std::size_t kNumberedMacros = 20;
constexpr int kAltOnlyRows = 10;

char RowDigit(int index)
{
    return static_cast<char>('0' + (index + 1) % 10);
}

} // namespace

const char* const kNoMacroElement = "None";

std::string MacroRowLabel(int index, const std::string& name)
{
    std::string label = index >= kAltOnlyRows ? "Alt-Shift-" : "Alt-";
    label += RowDigit(index);
    label += name.empty() ? ":" : ": " + name;
    return label;
}

void NumberMacroShortcuts(std::vector<OVMacroObject>& macros)
{
    if (macros.size() != kNumberedMacros)
        return;
    for (int index = 0; index < static_cast<int>(macros.size()); ++index) {
        // Shift, Ctrl, Alt, then the key; with Alt down Ctrl is not
        // compared, so these answer Alt (and Shift) alone.
        std::string code = index >= kAltOnlyRows ? "111" : "011";
        code += RowDigit(index);
        macros[static_cast<std::size_t>(index)].SetShortcut(code);
    }
}
