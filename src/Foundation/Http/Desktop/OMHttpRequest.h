#pragma once

#include "OVHttpRequestImp.h"

#include <chrono>
#include <string>

// The desktop's HTTP request: a plain HTTP/1.1 exchange over one TCP
// connection. Finding the host and connecting share one time limit; while
// the request is written and the answer read, each wait for the server is
// bounded by the other. Redirects are not followed: a redirecting answer's
// own text is the response, as with any other status.
class OMHttpRequest : public OVHttpRequestImp
{
public:
    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10000};
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{10000};

    OMHttpRequest(const std::string& host, const std::string& path, const std::string& extra,
                  const std::string& body, bool post);
    ~OMHttpRequest() override;

    bool IsAvailable() override;
    bool Send() override;

    void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds read);

private:
    // The answer's body, or false with the failure's description.
    bool Exchange(std::string& answer, std::string& error) const;

    std::chrono::milliseconds mConnectTimeout;
    std::chrono::milliseconds mReadTimeout;
};
