// What the fuzz targets share: a scratch content folder that sees the shipped content, and a log that
// keeps nothing (the targets make errors by the million).
#pragma once

#include <string>

namespace FuzzSupport {
// A new folder whose subfolders link to the shipped content's, selected as the content root; returns it.
std::string ScratchContent();
// Replaces the log's sinks with one that drops every line.
void QuietLog();
}  // namespace FuzzSupport
