// Where lines of text may wrap, as the help page and the message boxes wrap them.
#pragma once

// Characters that take two columns: Japanese, Chinese and Korean characters and the
// full-width forms (counting the half-width katakana among them).
bool IsWideCharacter(char32_t c);

// Where a line may wrap between two characters that touch (no space between them): beside a
// Japanese or other wide character, as Japanese text wraps at almost any character, but not
// before a closing mark or small kana ("、", "」", "ー", "ッ") nor after an opening one ("「",
// "（"). Never between two narrow characters: those wrap at spaces only.
bool MayWrapBetween(char32_t before, char32_t after);
