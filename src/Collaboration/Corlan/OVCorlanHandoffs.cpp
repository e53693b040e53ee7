/*
 * Keeps the shared entries in a function-local static, built on first use.
 */
#include "OVCorlanHandoffs.h"

OVCorlanHandoffs& OVCorlanHandoffs::Get()
{
    static OVCorlanHandoffs handoffs;
    return handoffs;
}
