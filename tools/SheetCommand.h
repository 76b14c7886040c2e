// `pinband-levels sheet`: downloads one tab of an online spreadsheet as CSV through the game's downloader
// and prints its rows as JSON lines (one object per data line, header to cell text).
//
//   pinband-levels sheet SHEET_ID GID [--base URL]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

class SheetCommand {
  public:
    // Usage lines for the level tool's help.
    static const char* const Usage;

    // Runs the subcommand on its arguments (after "sheet"). 0 when the tab was downloaded, 1 on a network
    // failure (the reason on err), 2 on a usage mistake.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Run(const std::vector<std::string>& args);
};
