#pragma once

class OMCommandValidator;
class QObject;

// Validates one item through one link: wraps the item in its state object
// (a menu item's for a QAction, an empty one for anything else, null
// included) over a result flag that starts false, sends it to the target's
// UpdateCommand and answers the flag: the item is enabled only when the
// target called SetEnabled(true) on it. When asked, tells whether the target
// knew the id.
bool ValidateCommandUIItem(QObject* item, OMCommandValidator& target, bool* recognised = nullptr);
