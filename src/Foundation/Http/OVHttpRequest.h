#pragma once

#include <memory>
#include <string>

class OVHttpRequestImp;

// A blocking HTTP request to "http://" + host + path, GET or POST, whose
// answer is kept as text. The request is made by the installed factory;
// without one it is never available and answers nothing.
class OVHttpRequest
{
public:
    // All texts empty, GET.
    OVHttpRequest();
    // extra is kept with the request and never sent.
    OVHttpRequest(const std::string& host, const std::string& path, const std::string& extra,
                  const std::string& body, bool post);
    virtual ~OVHttpRequest();

    OVHttpRequest(const OVHttpRequest&) = delete;
    OVHttpRequest& operator=(const OVHttpRequest&) = delete;

    bool IsAvailable();
    // Blocks until the answer or a failure; false on a failure, whose
    // description then is the response.
    bool Send();
    // The answer of the last Send; empty before it or without a request.
    std::string GetResponse() const;

private:
    std::unique_ptr<OVHttpRequestImp> mImp;
};
