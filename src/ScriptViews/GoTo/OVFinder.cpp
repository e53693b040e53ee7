#include "OVFinder.h"

OVFinder::~OVFinder() = default;

void OVFinder::Find(const std::string& /*target*/, OVTextDisplay* /*display*/) {}

void OVFinder::FindNext(int /*direction*/, OVTextDisplay* /*display*/, const std::string& /*name*/)
{}
