#pragma once

// What the probes that drive the program from its entry share: a home of
// their own, checks that say what held and what failed, and the event loop
// settled between a writer's steps.

#include "OMMainMenuBar.h"
#include "OVAutoUpdater.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

class ProgramProbe
{
public:
    explicit ProgramProbe(std::string name) : mName(std::move(name)) {}

    void Check(bool condition, const std::string& what)
    {
        if (!condition) {
            std::cerr << mName << ": FAILED: " << what << std::endl;
            mFailures.push_back(what);
        } else {
            std::cout << mName << ": ok: " << what << std::endl;
        }
    }

    bool Passed() const { return mFailures.empty(); }

    // The probe's exit status, after the summary line.
    int Finish() const
    {
        if (!Passed()) {
            std::cerr << mName << ": " << mFailures.size() << " check(s) failed" << std::endl;
            return 1;
        }
        std::cout << mName << ": passed" << std::endl;
        return 0;
    }

private:
    std::string mName;
    std::vector<std::string> mFailures;
};

// A new temporary home (empty on failure) that the program's settings, data,
// resources and fonts are looked for from; offscreen unless a platform was
// asked for (a look under a virtual display).
inline std::filesystem::path MakeProbeHome(const std::string& name)
{
    std::string pattern = "/tmp/orvane-" + name + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    const std::filesystem::path home = pattern;
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    // The helper services' sockets: none serves here unless the probe does.
    std::error_code made;
    std::filesystem::create_directories(home / "run", made);
    std::filesystem::permissions(home / "run", std::filesystem::perms::owner_all, made);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    // No session bus: the program's secret store answers nothing, so no probe
    // reaches the desktop's own keyring.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::setenv("ORVANE_RESOURCES_DIR", ORVANE_SHIPPED_RESOURCES_DIR, 1);
    ::setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 1);
    ::unsetenv("ORVANE_QUIT_AFTER_START");
    // The update check at start-up asks nobody outside (a port where none
    // answers) unless the probe serves it.
    OVAutoUpdater::SetDefaultHostsForTests("127.0.0.1:9");
    return home;
}

inline void RemoveProbeHome(const std::filesystem::path& home)
{
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

// Lets the program answer what a step posted, as a writer's pause would.
inline void SettleProbeEvents()
{
    for (int round = 0; round < 5; ++round) {
        QApplication::processEvents();
        QTest::qWait(20);
    }
}

// Makes the window the active one, as a click on it would.
inline bool ActivateProbeWindow(QWidget* window)
{
    if (!window)
        return false;
    window->raise();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The window's menu-bar item of that text, in any of its menus; null when
// none.
inline QAction* FindProbeMenuItem(QWidget* window, const QString& text)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    std::function<QAction*(const QList<QAction*>&)> search =
        [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (action->menu()) {
                if (QAction* found = search(action->menu()->actions()))
                    return found;
            } else if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    };
    return search(bar->actions());
}

// The window's menu-bar item that carries the command id; null when none.
inline QAction* FindProbeMenuItem(QWidget* window, int commandId)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    for (QAction* item : bar->findChildren<QAction*>())
        if (!item->menu() && item->data().toInt() == commandId)
            return item;
    return nullptr;
}

// The window's first widget of the class (the program's widget classes have
// no meta-object of their own, so findChild cannot tell them apart).
template <typename T> T* FindProbeWidget(QWidget* window)
{
    if (!window)
        return nullptr;
    for (QWidget* child : window->findChildren<QWidget*>())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// Picks the file in a panel that is up and confirms it, as its Open or Save
// button does; false, with the panel closed, when the panel did not take it,
// so that a probe fails at once rather than waiting on a panel for ever.
// A panel whose name field has the focus keeps what the field holds through
// selectFile, and a panel shown on a busy machine gives the field the focus
// at any moment, so the field gives it up first.
inline bool ChooseProbeFile(QFileDialog* panel, const std::filesystem::path& path)
{
    if (auto* name = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clearFocus();
    panel->selectFile(QString::fromStdString(path.string()));
    static_cast<QDialog*>(panel)->accept();
    if (!panel->isVisible())
        return true;
    panel->reject();
    return false;
}

// The next file panel that comes up is given the path and confirmed, as its
// Open or Save button does; `check` hears when none comes up in four
// seconds.
inline void AnswerProbeFilePanelWith(const std::filesystem::path& path,
                                     std::function<void(bool, const std::string&)> check)
{
    auto attempts = std::make_shared<int>(0);
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, path, check] {
        auto* panel = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!panel) {
            if (++*attempts > 200) {
                check(false, "a file panel came up");
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        check(ChooseProbeFile(panel, path), "the file panel took " + path.string());
        timer->deleteLater();
    });
    timer->start(20);
}
