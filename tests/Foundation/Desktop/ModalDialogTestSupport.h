#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Acts on the next application-modal window as soon as its modal loop runs,
// as the user would. A dialog the action leaves open is rejected, so that no
// test waits on a window for ever. Waits up to about two seconds for the
// window to come up; when none does, the action does not run.
inline void WhenModalShown(std::function<void(QWidget*)> act, int attemptsLeft = 200)
{
    QTimer::singleShot(10, [act = std::move(act), attemptsLeft]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (attemptsLeft > 0)
                WhenModalShown(std::move(act), attemptsLeft - 1);
            return;
        }
        act(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal);
            dialog && QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}
