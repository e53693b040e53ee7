#pragma once

#include <QObject>

class QWidget;

// Keeps the text fields of one window free of context menus: every line
// edit and text edit inside the window, now or added later, shows no menu
// on a right click, and the click does not fall through to the widgets
// around it either. Made as a child of the window, so it lives as long as
// the window does.
class OMNoContextMenuFields : public QObject
{
public:
    explicit OMNoContextMenuFields(QWidget* window);

    // Whether the widget is a field this class keeps menu-free.
    static bool IsTextField(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches the widget and everything inside it, and takes the menus
    // away from the fields among them.
    void Adopt(QWidget* widget);
    void Watch(QWidget* widget);
};
