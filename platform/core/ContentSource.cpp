/*
 * Keeps one pointer in a function-level static; Install swaps it and never deletes the source it
 * replaces.
 */
#include "platform/core/ContentSource.h"

namespace {
ContentSource*& Current() {
    static ContentSource* source = nullptr;
    return source;
}
}  // namespace

ContentSource* ContentSource::Install(ContentSource* source) {
    ContentSource* previous = Current();
    Current() = source;
    return previous;
}

ContentSource* ContentSource::Installed() {
    return Current();
}
