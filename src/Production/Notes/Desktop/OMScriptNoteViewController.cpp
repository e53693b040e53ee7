#include "OMScriptNoteViewController.h"

OMScriptNoteViewController::OMScriptNoteViewController(const std::shared_ptr<OVQuireText>& text,
                                                       QWidget* parent)
    : OMQuireTextViewController(text, parent)
{}

OMScriptNoteViewController::~OMScriptNoteViewController() = default;
