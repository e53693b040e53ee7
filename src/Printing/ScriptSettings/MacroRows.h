#pragma once

#include <string>
#include <vector>

class OVMacroObject;

// The Macros dialog's rows and keys. The first ten macros are typed with
// Alt and a digit, the next ten with Alt and Shift; the digit of a row is
// its position plus one, 0 for the tenth.

// "Alt-1: Name", "Alt-Shift-1: Name"; a macro without a name ends at the
// colon ("Alt-2:").
std::string MacroRowLabel(int index, const std::string& name);

// Gives a list of exactly twenty macros the shortcut codes of their rows
// ("0111" ... "0110", "1111" ... "1110"); a list of any other length keeps
// its codes.
void NumberMacroShortcuts(std::vector<OVMacroObject>& macros);

// What an element pop-up's first item stores: no element.
extern const char* const kNoMacroElement;
