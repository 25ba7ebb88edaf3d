#pragma once

// Every record class with what a test needs to drive it without knowing its
// type: its table, key, stamp and its look-ups returning the base class.

#include "data/activerecord/Base.h"

#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

namespace records_test {

enum class Stamp {
    Text,      // mod_time as date-time text, version text "277"
    Date,      // a date object in the modification column, version text "277"
    Picture,   // modified always, created on insert, integer version 277
    None,
};

using RecordPtr = std::shared_ptr<ZRB_ActiveRecord::Base>;

struct RecordClass {
    QString table;
    const platform::ClassInfo* cls;
    QString keyColumn;
    bool textKey;
    bool registeredAtOpen;
    Stamp stamp;
    QString modColumn;
    QString versionColumn;       // empty when the table has none
    int columnsWithoutProperty;
    int propertiesWithoutColumn;
    std::function<RecordPtr(qint64)> findByID;
    std::function<std::vector<RecordPtr>(const QString&, const QString&, const QVariantList&)> list;

    std::unique_ptr<ZRB_ActiveRecord::Base> create() const;
};

// All thirty-nine, in the order the connection registers them, the one
// class that is not registered last.
const std::vector<RecordClass>& recordClasses();

} // namespace records_test
