#pragma once

class OVCommandUIObject;

// A link of a chain that validates commands: given the state object of an
// item, it reads the id (GetTag) and sets the item's state as the command
// requires (SetEnabled, SetChecked, SetMarked, SetText).
class OMCommandValidator
{
public:
    OMCommandValidator() = default;
    virtual ~OMCommandValidator() = default;

    OMCommandValidator(const OMCommandValidator&) = delete;
    OMCommandValidator& operator=(const OMCommandValidator&) = delete;

    // Answers whether the link knows the id; when it does not, the item is
    // left to the next link.
    virtual bool UpdateCommand(OVCommandUIObject& command) = 0;
};
