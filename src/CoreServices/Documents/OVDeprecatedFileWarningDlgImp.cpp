/*
 * Keeps the warning's texts until Setup passes them on. The setters are pure virtual, so this
 * constructor cannot call them itself.
 */
#include "OVDeprecatedFileWarningDlgImp.h"

OVDeprecatedFileWarningDlgImp::OVDeprecatedFileWarningDlgImp(const std::string& message,
                                                             const std::string& title)
    : mMessage(message), mTitle(title)
{}

OVDeprecatedFileWarningDlgImp::~OVDeprecatedFileWarningDlgImp() = default;

void OVDeprecatedFileWarningDlgImp::Setup()
{
    SetTitle(mTitle);
    SetMessage(mMessage);
}
