// Message texts fitted to the screen. A message box is as wide as its longest line, and a
// message quoting a path or a name the user does not control (a scene may name a model path
// of 65,535 bytes) would otherwise put the box and its buttons off the screen.
#pragma once

#include <string>
#include <string_view>

// The text (UTF-8) with every line at most `columns` columns wide, a wide character counting
// two, and at most `lines` lines (taken as at least 16 columns and 3 lines):
// - a run between spaces and quotes (「」) wider than two lines and than 160 columns (a
//   path, a name; no sentence of the program's own is that long) keeps its start and its
//   end, with "…" for its middle;
// - a line wraps at the last space, place where Japanese text may wrap (MayWrapBetween) or
//   "/" or "\" that fits; else at the width;
// - of more lines than that, the first `lines` - 2 and the last stay, with a line "…" between.
std::string FitMessageText(std::string_view utf8, int columns, int lines);
