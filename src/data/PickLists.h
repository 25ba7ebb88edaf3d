#pragma once

// The pick lists the pages fill their pop-ups from: names of the records,
// fixed vocabularies, the campground checklists with the user's additions,
// and the "*"-joined text in which the preferences row keeps its lists.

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
// The fuse types, sizes and amperages a fuse can have, in the order they
// are offered (arFusesType, arFusesSize, arFusesAmp).
void BuildarFuseType();
const QStringList& FuseTypeItems();
const QStringList& FuseSizeItems();
const QStringList& FuseAmpItems();
// Clears, in the old picture columns of components (those whose stored name
// has spaces around it) and of services, the text an old version wrote
// instead of a picture. Nothing shows those columns: the start does it once
// the window is shown.
void RepairOldPictureColumns();
void AddLocTab(const QString& location);

// The campground checklists: built-in items plus the user's additions.
void AddCGsubList(const QString& key, QStringList& additions);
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

// Every list builder, in the order the start-up runs them.
void BuildAllPickLists();
// The campground checklists and types, the last part of that.
void BuildCampgroundLists();

} // namespace GlobalModule
