/*
 * Passes the theme's fields to the visitor and reports a name holding a comma as an error while
 * data is read.
 */
#include "economy/BoardTheme.h"

#include "platform/core/Reflection.h"
#include "platform/core/TypeRegistry.h"

REGISTER_ASSET(BoardTheme);

void BoardTheme::Fields(FieldVisitor& v) {
    Asset::Fields(v);
    v("themeName", themeName);
    if (v.IsReading() && themeName.find(',') != std::string::npos)
        v.Error(v.path() + "/themeName", "must not hold a comma");
    v("plate", plate);
    v("nail", nail);
    v("price", price);
}
