#include "import/NamedReport.h"

#include "platform/Cp932.h"
#include "platform/Messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kNamesShown = 5;
// The widest name told whole, in columns of a message box: none shortens a quoted name (or
// any other text between spaces) as wide as this, and no character takes more than two.
constexpr std::size_t kWidestName = 160;
constexpr std::size_t kEllipsisColumns = 2;  // "…"

bool Continues(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The most columns the character of this UTF-8 lead byte takes: two unless it is ASCII.
std::size_t ColumnsOf(char lead) { return static_cast<unsigned char>(lead) < 0x80 ? 1 : 2; }

std::size_t Columns(std::string_view text)
{
    std::size_t columns = 0;
    for (const char byte : text)
        if (!Continues(byte))
            columns += ColumnsOf(byte);
    return columns;
}

// How many bytes of the text's start / end take at most that many columns, cut between
// characters.
std::size_t HeadBytes(std::string_view text, std::size_t columns)
{
    for (std::size_t i = 0, used = 0; i < text.size(); ++i)
        if (!Continues(text[i]) && (used += ColumnsOf(text[i])) > columns)
            return i;
    return text.size();
}

std::size_t TailBytes(std::string_view text, std::size_t columns)
{
    std::size_t start = text.size();
    for (std::size_t i = text.size(), used = 0; i > 0; --i) {
        if (Continues(text[i - 1]))
            continue;
        if ((used += ColumnsOf(text[i - 1])) > columns)
            break;
        start = i - 1;
    }
    return text.size() - start;
}

// A name as UTF-8. A wider one keeps its start and its end around "…": at least half of
// what it keeps is its end, which holds a path's file name whole (from the last separator)
// where that is at most three quarters of it.
std::string Shown(const std::string& name)
{
    const std::string text = cp932::ToUtf8(name);
    if (Columns(text) <= kWidestName)
        return text;
    const std::string_view view = text;
    const std::size_t room = kWidestName - kEllipsisColumns;
    const std::size_t separator = view.find_last_of("\\/");
    const std::size_t fileName = separator == std::string_view::npos ? 0 : Columns(view.substr(separator));
    const std::size_t tail = TailBytes(view, std::clamp(fileName, room / 2, room * 3 / 4));
    const std::size_t head = HeadBytes(view, room - Columns(view.substr(view.size() - tail)));
    return text.substr(0, head) + "…" + text.substr(text.size() - tail);
}

}  // namespace

NamedReport::NamedReport(std::string heading, std::string unit) : m_heading(std::move(heading)), m_unit(std::move(unit))
{
}

void NamedReport::Close()
{
    if (--m_depth > 0 || m_entries.empty())
        return;
    const std::vector<Entry> entries = std::exchange(m_entries, {});
    m_seen.clear();
    try {
        ShowMessage(Message(entries), MessageButtons::Ok, MessageIcon::Warning);
    } catch (...) {
        // Nothing is left to tell it with.
    }
}

void NamedReport::Add(const std::string& name, std::string note)
{
    if (m_seen.insert(name).second)
        m_entries.push_back({name, std::move(note)});
}

void NamedReport::Discard()
{
    m_entries.clear();
    m_seen.clear();
}

std::string NamedReport::Message(const std::vector<Entry>& entries) const
{
    std::string text = m_heading;
    for (std::size_t i = 0; i < entries.size() && i < kNamesShown; ++i) {
        text += "\n" + Shown(entries[i].name);
        if (!entries[i].note.empty())
            text += "\n" + entries[i].note;
    }
    if (entries.size() > kNamesShown)
        text += "\n（ほか " + std::to_string(entries.size() - kNamesShown) + " 個、全部で " +
                std::to_string(entries.size()) + " 個の" + m_unit + "）";
    return text;
}
