// One kind of report to the user: names (CP932) gathered while a report of the kind is open,
// such as during a model read, and told in one message when the outermost one closes: a
// heading, the first few names, each with its note if it has one, and, when there are more,
// how many there were in all. Each name is told once.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

class NamedReport {
public:
    // A name and a line (UTF-8) told after it, if not empty.
    struct Entry {
        std::string name;
        std::string note;
    };

    // heading: the message's first line (UTF-8); unit: what the names name, for the count
    // ("ファイル").
    NamedReport(std::string heading, std::string unit);

    void Open() { ++m_depth; }
    // Closing the outermost report shows what it gathered, if anything.
    void Close();
    bool IsOpen() const { return m_depth > 0; }

    // A name told again keeps its first note.
    void Add(const std::string& name, std::string note = {});
    // Forgets the names gathered so far.
    void Discard();

    // The message telling these names. A name wider than any message box shows whole (160
    // columns, a wide character counting two) keeps its start and its end, a path's file
    // name whole where it can, with "…" between: no box cuts it again.
    std::string Message(const std::vector<Entry>& entries) const;

private:
    std::string m_heading;
    std::string m_unit;
    int m_depth = 0;
    std::vector<Entry> m_entries;  // each name once, in the order they came
    std::unordered_set<std::string> m_seen;
};
