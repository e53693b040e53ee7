#pragma once

// The XML template and the versions 5 to 7 template at their places in the
// export lists.
void InstallLegacyFormats();
void RemoveLegacyFormats();
