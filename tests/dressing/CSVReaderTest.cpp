/*
 * Checks the CSV reader from three sides: a table of small texts with the rows they must give, a
 * comparison of its cell splitter with the regular expression that defines the separators, and
 * very long input. A row is a map from header to cell, so a short row simply lacks the later keys.
 */
#include <gtest/gtest.h>

#include <regex>

#include "dressing/CSVReader.h"

using Rows = std::vector<std::map<std::string, std::string>>;

TEST(CSVReaderTest, ReadsRowsByHeaderAsTheRulesSay) {
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    };
    // A pair of different break characters counts as one break, but two LFs count as two. So
    // "a,b\n\n1,2" has an empty line in the middle, which becomes a row with only an empty "a".
    // The first line is taken as the headers, and without any break there are no rows.
    const Case cases[] = {
        {"plain cells stay text", "name,score\nAnn,5", {{{"name", "Ann"}, {"score", "5"}}}},
        {"a quoted comma stays in its cell",
         "name,place\n\"Smith, Ann\",3",
         {{{"name", "Smith, Ann"}, {"place", "3"}}}},
        {"no line break, no rows", "name,score", {}},
        {"empty text, no rows", "", {}},
        {"CR alone", "a,b\r1,2\r3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        {"CR LF", "a,b\r\n1,2\r\n3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        {"LF CR", "a,b\n\r1,2\n\r3,4", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}}},
        {"two LFs keep the empty line", "a,b\n\n1,2", {{{"a", ""}}, {{"a", "1"}, {"b", "2"}}}},
        {"a trailing break gives a last row with an empty first cell",
         "a,b\n1,2\n",
         {{{"a", "1"}, {"b", "2"}}, {{"a", ""}}}},
        {"backslashes go", "path\nC:\\\\dir\\x", {{{"path", "C:dirx"}}}},
        {"inner and doubled quotes stay", "q\n\"say \"\"hi\"\" now\"", {{{"q", "say \"\"hi\"\" now"}}}},
        {"short row, only its columns", "a,b,c\n1", {{{"a", "1"}}}},
        {"long row drops the extra cells", "a\n1,2,3", {{{"a", "1"}}}},
        {"a repeated header keeps the later cell", "k,k\n1,2", {{{"k", "2"}}}},
        {"headers are used as they are", " \"h\" \nv", {{{" \"h\" ", "v"}}}},
        {"empty cells", "a,b\n,", {{{"a", ""}, {"b", ""}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(CSVReader::Read(c.text), c.rows) << c.what;
}

TEST(CSVReaderTest, CellsSplitAtExactlyTheCommasTheSeparatorExpressionMatches) {
    // Compiled once, as the same expression serves for every line compared below.
    const std::regex separator(CSVReader::SPLIT_RE);
    // Every line of up to seven characters made of a letter, commas and quotes.
    const char alphabet[] = {'a', ',', '"'};
    std::vector<std::string> lines = {""};
    // Each round takes an earlier line and appends every letter of the alphabet to it, so the list
    // grows from shorter lines to longer ones while it is being read.
    for (size_t from = 0; lines.back().size() < 7; ++from)
        for (char c : alphabet) lines.push_back(lines[from] + c);
    // The expression is the reference: SplitCells must give the same cells, also for lines whose
    // quotes are not closed.
    for (const std::string& line : lines)
        ASSERT_EQ(CSVReader::SplitCells(line), CSVReader::Split(line, separator)) << line;
}

TEST(CSVReaderTest, LongCellsAndLinesAreRead) {
    // A cell as long as the spreadsheet service allows, and a line of many quoted cells holding commas.
    const std::string text(50000, 'x');
    EXPECT_EQ(CSVReader::Read("a,b\n1,\"" + text + "\""), (Rows{{{"a", "1"}, {"b", text}}}));
    std::string headers, cells;
    for (int i = 0; i < 20000; ++i) {
        // Every header ends in a comma and "end" follows the last, which makes 20000 + 1 columns.
        // Cell 7 is written as "7," in quotes, so its inner comma must survive; splitting there
        // would shift all the later columns.
        headers += "h" + std::to_string(i) + ",";
        cells += "\"" + std::to_string(i) + ",\",";
    }
    const Rows rows = CSVReader::Read(headers + "end\n" + cells + "last");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].size(), 20001u);
    EXPECT_EQ(rows[0].at("h7"), "7,");
    EXPECT_EQ(rows[0].at("end"), "last");
}
