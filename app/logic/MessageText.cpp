#include "app/logic/MessageText.h"

#include "app/logic/LineBreaks.h"
#include "export/Utf8CodePoint.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

constexpr char32_t kEllipsis = U'…';

int Width(char32_t c) { return IsWideCharacter(c) ? 2 : 1; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::vector<std::u32string> SplitLines(std::string_view utf8)
{
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0, length = 0; i < utf8.size(); i += length) {
        const char32_t c = NextCodePoint(utf8.substr(i), length);
        if (c == U'\n')
            lines.emplace_back();
        else if (c != U'\r')
            lines.back() += c;
    }
    return lines;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    constexpr unsigned char kLead[] = {0x00, 0xC0, 0xE0, 0xF0};
    const int trail = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
    out += static_cast<char>(kLead[trail] | (c >> (6 * trail)));
    for (int i = trail - 1; i >= 0; --i)
        out += static_cast<char>(0x80 | ((c >> (6 * i)) & 0x3F));
}

// How many characters of text[from, end) fit into `width` columns, counted from its start /
// from its end.
std::size_t FittingCount(const std::u32string& text, std::size_t from, std::size_t end, int width)
{
    std::size_t n = 0;
    for (std::size_t i = from; i < end && (width -= Width(text[i])) >= 0; ++i)
        ++n;
    return n;
}

std::size_t FittingCountBackwards(const std::u32string& text, std::size_t begin, std::size_t end, int width)
{
    std::size_t n = 0;
    for (std::size_t i = end; i > begin && (width -= Width(text[i - 1])) >= 0; --i)
        ++n;
    return n;
}

// Between quotes and spaces: where a quoted name or path begins and ends.
bool EndsRun(char32_t c) { return IsSpace(c) || c == U'「' || c == U'」'; }

// Runs between spaces and quotes wider than a Japanese sentence of the program's own and
// than two lines (a path, a name) keep what fits into a line less one column at either end,
// with "…" between.
std::u32string ShortenLongRuns(const std::u32string& line, int columns)
{
    const int longRun = std::max(2 * columns, 160);
    std::u32string out;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t end = i;
        int width = 0;
        while (end < line.size() && !EndsRun(line[end]))
            width += Width(line[end++]);
        if (width > longRun) {
            const std::size_t head = FittingCount(line, i, end, columns - 1);
            const std::size_t tail = FittingCountBackwards(line, i, end, columns - 1);
            out.append(line, i, head);
            out += kEllipsis;
            out.append(line, end - tail, tail);
        } else {
            out.append(line, i, end - i);
        }
        while (end < line.size() && EndsRun(line[end]))
            out += line[end++];
        i = end;
    }
    return out;
}

// The line cut into lines of at most `columns` columns.
void Wrap(const std::u32string& line, int columns, std::vector<std::u32string>& out)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t fits = start + FittingCount(line, start, line.size(), columns);
        if (fits == line.size()) {
            out.push_back(line.substr(start));
            return;
        }
        // The last place to wrap at within the width: a space (dropped), two characters that
        // may part or the end of a folder in a path; else the width itself (at least one
        // character).
        std::size_t cut = fits, next = fits;
        for (std::size_t j = fits; j > start; --j) {
            if (IsSpace(line[j])) {
                cut = j;
                next = j + 1;
                break;
            }
            // A path parts after a folder (either separator: model files name Windows paths),
            // unless that leaves the line less than half full.
            const bool folderEnd = (line[j - 1] == U'/' || line[j - 1] == U'\\') && 2 * (j - start) >= fits - start;
            if (MayWrapBetween(line[j - 1], line[j]) || folderEnd) {
                cut = next = j;
                break;
            }
        }
        if (cut == start)
            cut = next = start + 1;
        while (cut > start && IsSpace(line[cut - 1]))
            --cut;
        out.push_back(line.substr(start, cut - start));
        start = next;
        while (start < line.size() && IsSpace(line[start]))
            ++start;
        if (start == line.size())
            return;
    }
}

}  // namespace

std::string FitMessageText(std::string_view utf8, int columns, int lines)
{
    columns = std::max(columns, 16);
    lines = std::max(lines, 3);
    std::vector<std::u32string> wrapped;
    for (const std::u32string& line : SplitLines(utf8))
        Wrap(ShortenLongRuns(line, columns), columns, wrapped);
    if (wrapped.size() > static_cast<std::size_t>(lines)) {
        const std::u32string last = wrapped.back();
        wrapped.resize(static_cast<std::size_t>(lines) - 2);
        wrapped.push_back(std::u32string(1, kEllipsis));
        wrapped.push_back(last);
    }
    std::string out;
    for (std::size_t i = 0; i < wrapped.size(); ++i) {
        if (i > 0)
            out += '\n';
        for (const char32_t c : wrapped[i])
            AppendUtf8(out, c);
    }
    return out;
}
