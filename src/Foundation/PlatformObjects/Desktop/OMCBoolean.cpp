/*
 * Points at static constants, so the reference needs no deletion.
 */
#include "OMCBoolean.h"

namespace {

const bool kTrue = true;
const bool kFalse = false;

} // namespace

OMCBoolean::OMCBoolean(bool value) : OMCRef(value ? &kTrue : &kFalse, false) {}
