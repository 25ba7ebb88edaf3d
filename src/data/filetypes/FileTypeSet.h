#pragma once

// What the file-type sets have in common: each kind is made, filled, listed
// and registered the same way.

#include "platform/FileType.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace FileTypeSet {

using Kind = std::shared_ptr<platform::FileType>;

struct Row {
    Kind* property;
    const char* name;
    const char* extensions;
    const char* macType;
    const char* macCreator;
};

// Makes each row's kind in turn, stores it, appends it to `all` and
// registers it.
void Fill(std::initializer_list<Row> rows, std::vector<Kind>& all);

} // namespace FileTypeSet
