#include "OVMacroObject.h"

#include "OVNamedValue.h"

OVMacroObject::OVMacroObject() : mAliasFlags(kSmartReplace) {}

OVMacroObject::~OVMacroObject() = default;

void OVMacroObject::Read(OVIStream& stream)
{
    ReadNamedValue(stream, "Name", mName);
    ReadNamedValue(stream, "Text", mText);
    ReadNamedValue(stream, "Element", mElement);
    ReadNamedValue(stream, "Transition", mTransition);
    ReadNamedValue(stream, "ActivateIn", mActivateIn);
    ReadNamedValue(stream, "Shortcut", mShortcut);
    ReadNamedValue(stream, "AliasText", mAliasText);
    ReadNamedValue(stream, "AliasFlags", mAliasFlags);
}

void OVMacroObject::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Name", mName);
    WriteNamedValue(stream, "Text", mText);
    WriteNamedValue(stream, "Element", mElement);
    WriteNamedValue(stream, "Transition", mTransition);
    WriteNamedValue(stream, "ActivateIn", mActivateIn);
    WriteNamedValue(stream, "Shortcut", mShortcut);
    WriteNamedValue(stream, "AliasText", mAliasText);
    WriteNamedValue(stream, "AliasFlags", mAliasFlags);
}
