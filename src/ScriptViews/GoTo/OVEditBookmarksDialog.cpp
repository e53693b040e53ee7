#include "OVEditBookmarksDialog.h"

OVEditBookmarksDialog::~OVEditBookmarksDialog() = default;
