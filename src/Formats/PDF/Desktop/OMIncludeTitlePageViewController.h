#pragma once

#include <QWidget>

class QCheckBox;

// The accessory of a script's Save as PDF panel: one check box, "Include
// title page".
class OMIncludeTitlePageViewController : public QWidget
{
public:
    explicit OMIncludeTitlePageViewController(QWidget* parent = nullptr);
    ~OMIncludeTitlePageViewController() override;

    bool IncludeTitlePage() const;
    void SetIncludeTitlePage(bool include);

private:
    QCheckBox* mIncludeTitlePageCheckBox;
};
