#include "OVCorlanSocket.h"

OVCorlanSocket::~OVCorlanSocket() = default;
