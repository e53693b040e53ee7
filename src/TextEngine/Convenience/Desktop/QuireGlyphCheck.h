#pragma once

// Logs the vertical scale with the call stack when the context draws glyphs
// upside down (a negative vertical scale in its transform).
void quire_check_glyph_transform(void* context);
