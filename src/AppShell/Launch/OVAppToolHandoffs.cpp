/*
 * Builds the shared set on the first call, with its functions still empty.
 */
#include "OVAppToolHandoffs.h"

OVAppToolHandoffs& OVAppToolHandoffs::Get()
{
    static OVAppToolHandoffs handoffs;
    return handoffs;
}
