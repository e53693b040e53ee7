/*
 * Stores the number and defines the virtual destructor that derived texts are deleted through.
 */
#include "OVStringResourceImp.h"

OVStringResourceImp::OVStringResourceImp(int id) : mID(id) {}

OVStringResourceImp::~OVStringResourceImp() = default;
