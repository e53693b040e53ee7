#pragma once

#include "OVCommandUIObjectImp.h"

#include <QPointer>

class QAction;

// A toolbar item (its action) as the state object of a validation. Only
// SetEnabled and SetChecked act: the first writes the caller's result flag,
// the second switches an enabled item between its picture and the picture
// named with "Selected" after it. The print item, tagged -1, answers the
// Print command's id.
class OMToolbarCommandUIObject : public OVCommandUIObjectImp
{
public:
    // The identifier of the standard print item.
    static constexpr const char* kPrintItemIdentifier = "print";
    static constexpr const char* kIdentifierProperty = "orvaneToolbarIdentifier";
    static constexpr const char* kSelectedSuffix = "Selected";
    static constexpr int kPrintCommand = 9;

    OMToolbarCommandUIObject(QAction* item, bool* enabled);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void SetEnabled(bool enabled) override;
    void SetChecked(bool checked) override;
    void SetMarked(bool marked) override;
    int GetTag() const override;

private:
    QPointer<QAction> mItem;
    bool* mEnabled;
};
