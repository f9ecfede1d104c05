#pragma once

// The UI's font, the panel library's built-in 13-pixel one, rasterised for
// the screen's content scale so that on a high-density screen its glyphs are
// as crisp as at scale 1 rather than the 13-pixel ones enlarged.

// Makes the current UI context's font the built-in one rasterised at
// 13 x rasterScale pixels and drawn 13 x textScale display units tall.
// True when the glyphs were rasterised anew: the renderer's font texture
// must then be made again. At 1 and 1 the library's default font is kept as
// it is, so a UI at scale 1 draws as it always has. No GL.
bool FitUiFont(float rasterScale, float textScale);
