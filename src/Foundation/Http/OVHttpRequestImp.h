#pragma once

#include <string>

// One HTTP request to a web host and its answer, as the platform sends it.
// The request is made once with its host, path and body; Send may be called
// again and then overwrites the answer.
class OVHttpRequestImp
{
public:
    // extra is kept for the caller's use and never sent.
    OVHttpRequestImp(const std::string& host, const std::string& path, const std::string& extra,
                     const std::string& body, bool post);
    virtual ~OVHttpRequestImp();

    OVHttpRequestImp(const OVHttpRequestImp&) = delete;
    OVHttpRequestImp& operator=(const OVHttpRequestImp&) = delete;

    virtual bool IsAvailable() = 0;
    // Sends the request and waits for the answer. True when an answer came,
    // whatever its HTTP status; false on a transport failure, with the error's
    // description as the response. Never throws.
    virtual bool Send() = 0;

    // The answer of the last Send (or its error text); empty before.
    std::string GetResponse() const { return mResponse; }

protected:
    std::string mHost;
    // Sent as its bytes up to the first zero byte.
    std::string mBody;
    std::string mResponse;
    // Path and query, beginning with "/".
    std::string mPath;
    std::string mExtra;
    bool mIsPost;
};
