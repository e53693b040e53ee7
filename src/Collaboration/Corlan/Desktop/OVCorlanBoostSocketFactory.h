#pragma once

#include "OVCorlanSocketFactory.h"

#include <chrono>
#include <memory>
#include <string>

// Runs each request on a worker thread that ends with its exchange. It keeps
// its workers: Close (and the factory's end) cancels their connections and
// joins them, and a worker that ends after Close calls nothing back.
class OVCorlanBoostSocketFactory : public OVCorlanSocketFactory
{
public:
    static constexpr std::chrono::milliseconds kConnectTime{5000};
    static constexpr std::chrono::milliseconds kExchangeTime{30000};

    OVCorlanBoostSocketFactory();
    ~OVCorlanBoostSocketFactory() override;

    void Send(const std::string& host, const std::string& port, const OVCorlanData& request,
              Callback callback) override;
    void Close() override;

    // Test seams: the authority (PEM) to trust instead of the system's, and
    // shorter deadlines.
    void SetAuthorityForTests(const std::string& authority);
    void SetDeadlinesForTests(std::chrono::milliseconds connectTime,
                              std::chrono::milliseconds exchangeTime);

    // Workers not yet joined (finished ones are joined at the next Send).
    int CountWorkers() const;

private:
    struct Workers;
    std::unique_ptr<Workers> mWorkers;
};
