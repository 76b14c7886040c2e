/*
 * Parses CSV text into rows keyed by header. Read cuts the text into lines with Split, then each
 * line into cells with SplitCells, and cleans the values with Trimmed. Lines are cut before quotes
 * are looked at, so a line break ends a row even inside quotes.
 */
#include "dressing/CSVReader.h"

#include <algorithm>

namespace {
std::string Trimmed(const std::string& cell, const std::string& chars) {
    const size_t first = cell.find_first_not_of(chars);
    // A cell made up only of stripped characters, or empty, ends here; substr would throw on npos.
    if (first == std::string::npos) return "";
    const size_t last = cell.find_last_not_of(chars);
    return cell.substr(first, last - first + 1);
}
}  // namespace

std::vector<std::string> CSVReader::Split(const std::string& text, const std::regex& separator) {
    std::vector<std::string> pieces;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), separator), end; it != end; ++it) {
        pieces.emplace_back(from, (*it)[0].first);
        from = (*it)[0].second;
    }
    // The rest after the last match is added even when empty, so text without a separator comes
    // back whole.
    pieces.emplace_back(from, text.cend());
    return pieces;
}

std::vector<std::string> CSVReader::SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    size_t end = line.size();
    // Walking back from the end, whether the quotes seen so far (those after i) are even in number.
    bool evenQuotesAfter = true;
    // For a,"b,c",d the walk cuts off d, skips the comma between b and c because one quote lies
    // after it, then cuts off "b,c" and leaves a. The pieces arrive last first, hence the reverse
    // below.
    for (size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            evenQuotesAfter = !evenQuotesAfter;
        } else if (line[i] == ',' && evenQuotesAfter) {
            cells.push_back(line.substr(i + 1, end - i - 1));
            end = i;
        }
    }
    cells.push_back(line.substr(0, end));
    std::reverse(cells.begin(), cells.end());
    return cells;
}

std::vector<std::map<std::string, std::string>> CSVReader::Read(const std::string& file) {
    std::vector<std::map<std::string, std::string>> rows;
    const std::vector<std::string> lines = Split(file, std::regex(LINE_SPLIT_RE));
    if (lines.size() <= 1) return rows;
    const std::vector<std::string> headers = SplitCells(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = SplitCells(lines[i]);
        std::map<std::string, std::string> row;
        // A short line leaves its missing headers out of the map, and cells beyond the headers are
        // dropped. With a repeated header the later column wins.
        for (size_t j = 0; j < headers.size() && j < cells.size(); ++j) {
            std::string value = Trimmed(cells[j], TRIM_CHARS);
            std::erase(value, '\\');
            row[headers[j]] = value;
        }
        // An empty line still adds a row, with the first header mapped to empty text; a trailing
        // line break produces one.
        rows.push_back(std::move(row));
    }
    return rows;
}
