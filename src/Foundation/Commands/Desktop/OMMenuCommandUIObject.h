#pragma once

#include "OVCommandUIObjectImp.h"

#include <QPointer>

class QAction;

// A menu item as the state object of a command, during one validation. The
// item's data is its tag, the command id. SetEnabled writes the caller's
// result flag (the caller enables the item from it); SetText, SetChecked and
// SetMarked act on the item at once. Neither the item nor the flag is owned.
class OMMenuCommandUIObject : public OVCommandUIObjectImp
{
public:
    OMMenuCommandUIObject(QAction* item, bool* enabled);

    // Every "&" is removed before the text becomes the item's title.
    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    // On checks the item, off unchecks it.
    void SetChecked(bool checked) override;
    // A menu shows a mark as its check.
    void SetMarked(bool marked) override;
    int GetTag() const override;

private:
    QPointer<QAction> mItem;
    bool* mEnabled;
};
