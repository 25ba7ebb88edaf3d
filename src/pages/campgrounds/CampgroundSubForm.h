#pragma once

// What the record forms of a campground's businesses, reservations and
// visits share: the campground they belong to, the refusal to save one
// while that campground is not stored, and a list row found by its key.

#include "pages/RecordEditor.h"

#include <QHash>
#include <QString>

class CampgroundContainerControl;

namespace platform {
class ListBox;
}

class CampgroundSubForm : public RecordForm {
public:
    bool ListedEveryRecord() const override { return m_listedEvery; }

protected:
    // Whether the last fill read the list: a record added after one that
    // could not be read lists them all again rather than standing alone.
    void noteListRead(bool read) { m_listedEvery = read; }

    // The page the form's tab sits on.
    virtual CampgroundContainerControl& page() const = 0;
    // The name of the campground shown.
    QString campground() const;
    // Whether a campground is on show to list rows for: one named, or a
    // stored one an older file keeps under an empty name.
    bool campgroundShown() const;
    // False, after telling the user, while the campground shown is not
    // stored: its name is the rows' tie to it.
    bool campgroundStored() const;
    // The row whose key cell (column 0) holds `key`, `except` left out; -1
    // when none does.
    static int rowWithKey(const platform::ListBox& list, const QString& key, int except);
    // An empty date or name is a stored record's key too.
    bool KeyedByText() const override { return true; }
    // `text` as a save writes it: as shown while it is the column's text as
    // loaded (blanks and all), else trimmed.
    static QString keptText(const QHash<QString, QString>& loaded, const QString& column, const QString& text);

    // The page's clearing of the form, which may come twice in a row (before
    // and after its lists are refilled): whether the last one emptied
    // anything, taken after New on the campground; and whether one since the
    // last fill emptied a record on show or typed (`held`), taken once no
    // campground is left to show.
    void notePageClear(bool held, bool changed);
    bool takeClearedForNew();
    bool takeClearedAtRest();
    // A fill of the form's list. With no campground listed any more (the last
    // one deleted, or none under the filter) the page's clearing follows, and
    // what the form still holds counts as taken by it, whatever the fill's own
    // load or rest does first; with a campground on show none is pending.
    void notePageFill(bool holdsSomething);

private:
    bool m_listedEvery = true;
    bool m_pageClearChanged = false;
    bool m_pageClearTookRecord = false;
};
