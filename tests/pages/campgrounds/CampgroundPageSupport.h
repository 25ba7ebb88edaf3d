#pragma once

// Driving the Campgrounds page in tests: its editor traits for the shared
// contract and the steps the campground tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "platform/widgets/ListBox.h"

#include <QLineEdit>
#include <QPushButton>

namespace campgrounds_test {

using testing_support::PageFixture;
using testing_support::retype;

struct CampgroundsEditor {
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    static RecordEditor& editor(Page& p) { return p.Editor(); }
    static platform::ListBox& list(Page& p) { return *p.LBCGName; }
    static QAbstractButton& saveButton(Page& p) { return *p.SaveButton; }
    static QAbstractButton& deleteButton(Page& p) { return *p.DeleteButton; }
    static void prepare(PageFixture&) {}
    static void typeNewRecord(Page& p, const QString& key) { retype(p.CampgroundMainContainer->tfCGName, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.CampgroundMainContainer->tfCGCity, text); }
    static QString editedValue(Page& p) { return p.CampgroundMainContainer->tfCGCity->text(); }
    static QString table() { return QStringLiteral("CampGround"); }
    static QString keyColumn() { return QStringLiteral("tfCGName"); }
};

} // namespace campgrounds_test
