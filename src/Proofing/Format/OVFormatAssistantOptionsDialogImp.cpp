/*
 * Defines the virtual destructor through which a platform's options dialog is deleted.
 */
#include "OVFormatAssistantOptionsDialogImp.h"

OVFormatAssistantOptionsDialogImp::~OVFormatAssistantOptionsDialogImp() = default;
