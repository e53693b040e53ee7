#pragma once

#include <QPointer>

class OMFormatMenuDelegate;

// Made when launching finishes: the main menu's Format menu (tag -6) gets
// its delegate.
class OMMainMenuDelegate
{
public:
    OMMainMenuDelegate();

    OMMainMenuDelegate(const OMMainMenuDelegate&) = delete;
    OMMainMenuDelegate& operator=(const OMMainMenuDelegate&) = delete;

    // Null when the main menu had no Format menu, or once it is gone.
    OMFormatMenuDelegate* GetFormatMenuDelegate() const;

private:
    QPointer<OMFormatMenuDelegate> mFormatMenuDelegate;
};
