/*
 * Gives each request its own thread and socket, kept together as a Worker in a list that one mutex
 * guards. Send first joins the workers that are done, then adds and starts a new one. Run carries
 * the exchange through, calls back on the worker's thread and marks the worker done. Close shuts
 * the list for good: a Send after it does nothing and does not call back.
 */
#include "OVCorlanBoostSocketFactory.h"

#include "OVCorlanBoostSocket.h"
#include "OVCorlanData.h"

#include <list>
#include <mutex>
#include <thread>

struct OVCorlanBoostSocketFactory::Workers
{
    struct Worker
    {
        std::thread mThread;
        std::shared_ptr<OVCorlanBoostSocket> mSocket;
        bool mDone = false;
    };

    mutable std::mutex mMutex;
    // A list, because Run holds a reference to its Worker while other entries are erased and while
    // Close splices the list away; neither moves the element.
    std::list<Worker> mWorkers;
    bool mClosed = false;
    std::string mAuthority;
    std::chrono::milliseconds mConnectTime = kConnectTime;
    std::chrono::milliseconds mExchangeTime = kExchangeTime;

    bool IsClosed() const
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mClosed;
    }

    // The body of a worker: resolve, connect, write, read, call back.
    void Run(Worker& worker, const std::string& host, const std::string& port,
             const OVCorlanData& request, const Callback& callback)
    {
        OVCorlanBoostSocket& socket = *worker.mSocket;
        // The callback runs without the lock, so it may itself call Send. One that passed the
        // IsClosed check just before Close still runs, but Close joins its thread and so does not
        // return ahead of it. A null socket means that no endpoint was found; a failed connection
        // is told through the socket.
        if (!socket.Resolve(host, port)) {
            if (!IsClosed() && callback)
                callback(nullptr);
        } else {
            socket.Connect(host);
            if (socket.GetStatus() == OVCorlanSocket::kConnected) {
                request.Write(socket);
                // Each request bounds its answer: a server's length is a
                // claim, and a short answer is no answer.
                socket.NoteFailure(socket.GetResponse().Read(socket, request.GetAnswerLimit()));
            }
            // A worker that ends after Close calls nothing back: what the
            // callback reaches may be gone.
            if (!IsClosed() && callback)
                callback(&socket);
        }
        // The exchange is over: the connection ends with it, not when the
        // worker is joined.
        socket.Close();
        const std::lock_guard<std::mutex> lock(mMutex);
        worker.mDone = true;
    }

    // With the lock held.
    void JoinFinished()
    {
        for (auto at = mWorkers.begin(); at != mWorkers.end();) {
            // mDone is set under the lock as the last act of Run, so this join waits only for the
            // thread to return.
            if (at->mDone) {
                at->mThread.join();
                at = mWorkers.erase(at);
            } else {
                ++at;
            }
        }
    }
};

OVCorlanBoostSocketFactory::OVCorlanBoostSocketFactory() : mWorkers(std::make_unique<Workers>()) {}

OVCorlanBoostSocketFactory::~OVCorlanBoostSocketFactory()
{
    Close();
}

void OVCorlanBoostSocketFactory::Send(const std::string& host, const std::string& port,
                                      const OVCorlanData& request, Callback callback)
{
    Workers& workers = *mWorkers;
    const std::lock_guard<std::mutex> lock(workers.mMutex);
    if (workers.mClosed)
        return;
    workers.JoinFinished();
    Workers::Worker& worker = workers.mWorkers.emplace_back();
    worker.mSocket = std::make_shared<OVCorlanBoostSocket>(workers.mAuthority, workers.mConnectTime,
                                                           workers.mExchangeTime);
    // Started with the lock held, so the worker cannot set mDone before mThread is assigned. Host,
    // port and request are captured as copies because the worker goes on after Send has returned.
    worker.mThread =
        std::thread([&workers, &worker, host, port, request, callback = std::move(callback)] {
            workers.Run(worker, host, port, request, callback);
        });
}

void OVCorlanBoostSocketFactory::Close()
{
    std::list<Workers::Worker> stopping;
    {
        const std::lock_guard<std::mutex> lock(mWorkers->mMutex);
        mWorkers->mClosed = true;
        for (Workers::Worker& worker : mWorkers->mWorkers)
            worker.mSocket->Cancel();
        stopping.splice(stopping.end(), mWorkers->mWorkers);
    }
    // Joined after the lock is released, because a worker needs that lock to finish Run. A second
    // Close finds the list empty, so the destructor may follow an explicit one.
    for (Workers::Worker& worker : stopping)
        worker.mThread.join();
}

void OVCorlanBoostSocketFactory::SetAuthorityForTests(const std::string& authority)
{
    const std::lock_guard<std::mutex> lock(mWorkers->mMutex);
    mWorkers->mAuthority = authority;
}

void OVCorlanBoostSocketFactory::SetDeadlinesForTests(std::chrono::milliseconds connectTime,
                                                      std::chrono::milliseconds exchangeTime)
{
    const std::lock_guard<std::mutex> lock(mWorkers->mMutex);
    mWorkers->mConnectTime = connectTime;
    mWorkers->mExchangeTime = exchangeTime;
}

int OVCorlanBoostSocketFactory::CountWorkers() const
{
    const std::lock_guard<std::mutex> lock(mWorkers->mMutex);
    int running = 0;
    for (const Workers::Worker& worker : mWorkers->mWorkers)
        if (!worker.mDone)
            ++running;
    return running;
}
