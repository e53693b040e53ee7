/*
 * Passes the character of each key event, narrowed to one char, to the shared parser.
 */
#include "OVAliasExpander.h"

#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacroParser.h"

bool OVAliasExpander::ExpandAtCaret(const OVKeyEvent& event)
{
    return OVMacroParser::GetInstance().ExpandAtCaret(mText,
                                                      static_cast<char>(event.GetKey().GetChar()));
}
