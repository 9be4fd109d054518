#include "import/NamedReport.h"

#include "platform/Cp932.h"
#include "platform/Messages.h"

#include <utility>

namespace {

constexpr std::size_t kNamesShown = 5;
constexpr std::size_t kLongestName = 160;  // bytes of UTF-8 shown of one name

// A name as UTF-8, cut at a character when it is very long.
std::string Shown(const std::string& name)
{
    std::string text = cp932::ToUtf8(name);
    if (text.size() <= kLongestName)
        return text;
    std::size_t end = kLongestName;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "…";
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
