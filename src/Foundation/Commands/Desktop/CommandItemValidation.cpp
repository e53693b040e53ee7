/*
 * Picks the state object by the item's real type, wraps it in a command and lets one validator set
 * it; the answer comes back through the flag whose address the state object is given.
 */
#include "CommandItemValidation.h"

#include "OMCommandValidator.h"
#include "OMEmptyCommandUIObject.h"
#include "OMMenuCommandUIObject.h"
#include "OVCommandUIObject.h"

#include <QAction>

bool ValidateCommandUIItem(QObject* item, OMCommandValidator& target, bool* recognised)
{
    bool enabled = false;
    OVCommandUIObjectImp* state = nullptr;
    // The cast gives null for a null item too, which then takes the empty state object.
    if (auto* action = qobject_cast<QAction*>(item))
        state = new OMMenuCommandUIObject(action, &enabled);
    else
        state = new OMEmptyCommandUIObject(&enabled);
    OVCommandUIObject command(state);
    const bool known = target.UpdateCommand(command);
    if (recognised)
        *recognised = known;
    return enabled;
}
