/*
 * Supplies live collaboration with its Qt parts: modal dialogs over the active window, sockets and
 * chat windows that the caller owns, this machine's address and delayed calls. Its one piece of
 * state is mTimers, a bare object that owns the timers of the calls still waiting.
 */
#include "OMCollabFactory.h"

#include "OMCollabChatDialog.h"
#include "OMCollabHostDialog.h"
#include "OMCollabJoinSessionDialog.h"
#include "OMNetworkSocket.h"
#include "OVNetworkAddress.h"

#include <QApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTimer>

OMCollabFactory::OMCollabFactory() : mTimers(std::make_unique<QObject>()) {}

OMCollabFactory::~OMCollabFactory() = default;

bool OMCollabFactory::RunHostDialog(OVNetworkAddress& address, std::string& userName)
{
    // The arguments serve twice: they fill the fields, then take the answers on OK. On Cancel they
    // keep their values.
    OMCollabHostDialog dialog(address, userName, QApplication::activeWindow());
    return dialog.Run(address, userName);
}

bool OMCollabFactory::RunJoinDialog(OVNetworkAddress& address, std::string& userName,
                                    std::string& invitationCode)
{
    OMCollabJoinSessionDialog dialog(address, userName, QApplication::activeWindow());
    return dialog.Run(address, userName, invitationCode);
}

std::unique_ptr<OVNetworkSocketImp> OMCollabFactory::CreateSocketImp(OVNetworkSocket* owner)
{
    return std::make_unique<OMNetworkSocket>(owner);
}

std::string OMCollabFactory::GetLocalHostName()
{
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // Both flags are needed, since an interface can be up without running, such as one with no
        // cable in it.
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        // With several networks the first match in Qt's order wins. An interface with only IPv6
        // addresses is passed over and the search goes on.
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                return entry.ip().toString().toStdString();
    }
    return QHostAddress(QHostAddress::LocalHost).toString().toStdString();
}

std::unique_ptr<OVCollabChatDialog> OMCollabFactory::CreateChatDialog(OVCollabChatController& chat)
{
    return std::make_unique<OMCollabChatDialog>(chat);
}

void OMCollabFactory::CallAfter(int milliseconds, std::function<void()> action)
{
    // Each call's timer is the factory's: calls still waiting go with it,
    // and what they hold is let go then.
    auto* timer = new QTimer(mTimers.get());
    timer->setSingleShot(true);
    // The timer is also the connection's context, so destroying it drops the action unrun.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        action();
        // Deferred, because the timer is still delivering this signal and its connection holds the
        // running lambda.
        timer->deleteLater();
    });
    // Even a delay of 0 waits for the event loop, so the action never runs inside CallAfter
    // itself.
    timer->start(milliseconds);
}
