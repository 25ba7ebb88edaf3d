#pragma once

// Driving the Campgrounds page in tests: its editor traits for the shared
// contract and the steps the campground tests repeat.

#include "PageFixture.h"
#include "UserInput.h"

#include "pages/PageTable.h"
#include "pages/campgrounds/CampgroundContainerControl.h"
#include "pages/campgrounds/CampgroundMainContainerControl.h"
#include "pages/campgrounds/ccCGHist.h"
#include "data/Data.h"
#include "platform/Database.h"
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

// The visits of the campground on show, a dependent editor on its tab.
struct VisitsEditor {
    using Page = CampgroundContainerControl;
    static constexpr int kPage = Pages::Campgrounds;
    static RecordEditor& editor(Page& p) { return p.ccCGHist1->Editor(); }
    static platform::ListBox& list(Page& p) { return *p.ccCGHist1->lbLHist; }
    static QAbstractButton& saveButton(Page& p) { return *p.ccCGHist1->pbHistSave; }
    static QAbstractButton& deleteButton(Page& p) { return *p.ccCGHist1->pbHistDel; }
    static void prepare(PageFixture&)
    {
        Data::MainDB->sqlExecute(QStringLiteral("INSERT INTO CampGround (tfCGName, pumState) VALUES ('Aspen', 'OR')"));
    }
    static void typeNewRecord(Page& p, const QString& key) { retype(p.ccCGHist1->tfArrivalDate, key); }
    static void typeEdit(Page& p, const QString& text) { retype(p.ccCGHist1->tfSiteLoc, text); }
    static QString editedValue(Page& p) { return p.ccCGHist1->tfSiteLoc->text(); }
    static QString table() { return QStringLiteral("CGHist"); }
    static QString keyColumn() { return QStringLiteral("tfArrivalDate"); }
};

} // namespace campgrounds_test
