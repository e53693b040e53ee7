/*
 * Stores the request's texts and method for the platform's subclass, which does the actual
 * sending.
 */
#include "OVHttpRequestImp.h"

OVHttpRequestImp::OVHttpRequestImp(const std::string& host, const std::string& path,
                                   const std::string& extra, const std::string& body, bool post)
    : mHost(host), mBody(body), mPath(path), mExtra(extra), mIsPost(post)
{}

OVHttpRequestImp::~OVHttpRequestImp() = default;
