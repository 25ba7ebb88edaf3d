#pragma once

// The pick lists the pages fill their pop-ups from: names of the records,
// fixed vocabularies, the campground checklists with the user's additions,
// and the "*"-joined text in which the preferences row keeps its lists.

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace GlobalModule {

// Ascending, letter case ignored (ties in code order).
void SortList(QStringList& list);

// The first `count` entries joined by "*" (no escaping).
QString BuildString_Array(const QStringList& list, qint64 count);
// Refills `list` from "*"-joined text, stopping at the first empty field;
// returns the number of entries stored.
qint64 BuildArray(const QString& text, QStringList& list);

QStringList BuildUSList();
QStringList BuildCAList();
void BuildCGTypes();

void BuildListVehicle();
void BuildListVendor();
void BuildListPart();
void BuildListService();
// ServiceList and gEnhDict are read from the file when first asked for, not
// at every start: on a file of many years they are the longest pick list.
// Before that they are empty and ServiceListBuilt() is false; adding to or
// removing from them waits for the build, which reads every service then.
void EnsureServiceList();
bool ServiceListBuilt();
// Forgets the list until it is next asked for (a file opened anew).
void ForgetServiceList();
// The fuse types, sizes and amperages a fuse can have, in the order they
// are offered (arFusesType, arFusesSize, arFusesAmp).
void BuildarFuseType();
const QStringList& FuseTypeItems();
const QStringList& FuseSizeItems();
const QStringList& FuseAmpItems();
// Clears, in the old picture columns of components (those whose stored name
// has spaces around it) and of services, the text an old version wrote
// instead of a picture. Nothing shows those columns: the start does it once
// the window is shown, once per file (recorded in the file).
void RepairOldPictureColumns();
void AddLocTab(const QString& location);
// The same for many names at once, sorting once: what a list fill offers.
void AddLocTabs(const QStringList& locations);

// The campground checklists: built-in items plus the user's additions.
// False when the read was refused (its message shown).
bool AddCGsubList(const QString& key, QStringList& additions);
void BuildListCGSite();
void BuildListCGFac();
void BuildListCGSvc();
void BuildListCGFee();
void BuildListCGPaymenth();
void BuildListCGTypeSite();
void BuildListCGElect();
void BuildListCGDiscount();
void BuildListCGRent();
void BuildListCGActives();
void BuildListCGAddFee();
void BuildListCGRules();

// Every list builder, in the order the start-up runs them (the service
// list waits until it is asked for).
void BuildAllPickLists();
// The campground checklists and types, the last part of that.
void BuildCampgroundLists();

} // namespace GlobalModule
