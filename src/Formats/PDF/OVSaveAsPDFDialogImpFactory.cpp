/*
 * Stores the two format makers for derived factories; either may be empty, so it must be tested
 * before it is called.
 */
#include "OVSaveAsPDFDialogImpFactory.h"

#include "OVSaveAsDialog.h"

#include <utility>

OVSaveAsPDFDialogImpFactory::OVSaveAsPDFDialogImpFactory(ScriptFormatMaker scriptFormat,
                                                         TextFormatMaker textFormat)
    : mScriptFormat(std::move(scriptFormat)), mTextFormat(std::move(textFormat))
{}

OVSaveAsPDFDialogImpFactory::~OVSaveAsPDFDialogImpFactory() = default;
