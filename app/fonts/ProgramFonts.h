#pragma once
// The faces the program's dialogs and gauge faces are drawn in. This is the
// program's choice, not the drawing layer's: the program, its tests, tools
// and benchmarks call it once Qt's GUI application exists, before they draw.
//
// Registers:
//   - "Tahoma" from the wine font file, when installed (bold is emboldened
//     from the regular face: the free bold file draws no heavier);
//   - "Verdana" drawn by DejaVu Sans, "MS Shell Dlg" and "MS Shell Dlg 2" by Tahoma.
// Chinese text, in any face, falls back through fontconfig to WenQuanYi
// Micro Hei, the one installed face that has its glyphs.
// Safe to call more than once and from any thread: the first call registers.

namespace orvane {

void RegisterProgramFonts();

}  // namespace orvane
