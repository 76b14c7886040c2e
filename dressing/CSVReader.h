// Turns comma-separated text into rows: one map from column header to cell text per line after the header
// line. Cells are text as they are, less their enclosing quotes and every backslash.
#pragma once

#include <map>
#include <regex>
#include <string>
#include <vector>

class CSVReader {
  public:
    // A comma outside quotes: one followed by an even number of quotes up to the end of the line. SplitCells
    // applies this rule in one pass: the library's matcher recurses once per character of the lookahead and
    // overflows the stack on a long cell.
    static inline const std::string SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
    // A line break; the two-character breaks are tried first.
    static inline std::string LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
    // Stripped from both ends of each cell.
    static inline std::string TRIM_CHARS = "\"";

    // The rows of the text, in line order; empty when it holds at most one line.
    static std::vector<std::map<std::string, std::string>> Read(const std::string& file);

    // Every piece of text between matches of the expression, empty pieces included.
    static std::vector<std::string> Split(const std::string& text, const std::regex& separator);
    // The line's pieces between the commas that SPLIT_RE matches, empty pieces included.
    static std::vector<std::string> SplitCells(const std::string& line);
};
