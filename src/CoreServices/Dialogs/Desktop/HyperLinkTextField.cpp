/*
 * Passes the parent on to the hovering link label and adds nothing.
 */
#include "HyperLinkTextField.h"

HyperLinkTextField::HyperLinkTextField(QWidget* parent) : HyperLinkTextView(parent) {}

HyperLinkTextField::~HyperLinkTextField() = default;
