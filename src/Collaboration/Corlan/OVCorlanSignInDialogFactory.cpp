#include "OVCorlanSignInDialogFactory.h"

OVCorlanSignInDialogFactory::~OVCorlanSignInDialogFactory() = default;
