/*
 * Classifies characters as wide by fixed code-point ranges, and decides whether a line may wrap
 * between two touching characters from that class and from two sets of marks that may not start or
 * end a line.
 */
#include "app/logic/LineBreaks.h"

#include <string_view>

bool IsWideCharacter(char32_t c)
{
    // All ranges are inclusive; 0xFF00..0xFF9F also takes in the half-width katakana.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF9F) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

namespace {

bool IsOneOf(char32_t c, std::u32string_view set)
{
    return set.find(c) != std::u32string_view::npos;
}

}  // namespace

bool MayWrapBetween(char32_t before, char32_t after)
{
    // Closing marks, small kana and the long-vowel mark stay with what they follow; opening
    // marks stay with what follows them.
    constexpr std::u32string_view kNoLineStart =
        U"、。，．・：；？！゛゜ヽヾゝゞ々〻ー―‐〜～ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"」』）］｝〕〉》】〙〗〟’”｠»ｧｨｩｪｫｬｭｮｯｰ｡､｣)]}.,:;!?%";
    constexpr std::u32string_view kNoLineEnd = U"「『（［｛〔〈《【〘〖〝‘“｟«｢([{";
    // Both characters must lie above space, so no wrap is allowed next to a space or control
    // character. Example: "漢" then "a" may wrap; "漢" then "、" may not.
    return (IsWideCharacter(before) || IsWideCharacter(after)) && !IsOneOf(after, kNoLineStart) &&
           !IsOneOf(before, kNoLineEnd) && before > U' ' && after > U' ';
}
