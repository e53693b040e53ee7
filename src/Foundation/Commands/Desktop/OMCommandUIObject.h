#pragma once

#include "OVCommandUIObjectImp.h"

#include <QPointer>

class QAction;

// A menu or toolbar action as the item of a command. The action's data holds
// its tag, the command id. The action is not owned; once it is gone the
// setters do nothing and the queries answer empty.
class OMCommandUIObject : public OVCommandUIObjectImp
{
public:
    explicit OMCommandUIObject(QAction* action);

    // Titles may carry "&" mnemonic markers; they are removed, "&&" stands
    // for one "&".
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    void SetChecked(bool checked) override;
    // The same as SetChecked: a menu action shows a mark as its check.
    void SetMarked(bool marked) override;
    int GetTag() const override;

    // Whether an action was given and still exists.
    bool HasAction() const;

    // The title with every mnemonic marker removed.
    static std::string RemoveMnemonics(const std::string& title);

private:
    QPointer<QAction> mAction;
};
