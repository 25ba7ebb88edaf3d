#pragma once

// What the measuring children share: the program started as a user starts
// it, questions answered "Yes", a paint waited for, and the floor of a
// list's first showing.

#include "app/App.h"
#include "data/Data.h"
#include "platform/Database.h"
#include "platform/Seams.h"
#include "platform/widgets/QtSeams.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QHeaderView>
#include <QTableView>
#include <QWidget>

#include <sqlite3.h>

#include <cstdio>

namespace benchsupport {

// Every question is answered with its action button ("Yes" to a delete).
class YesDialogs final : public platform::Dialogs {
public:
    platform::Button show(const platform::Message&) override { return platform::Button::Action; }
};

// The program started as it starts, up to the moment a user can click: the
// window shown and what the start queued for the event loop done. The
// whole-file check still runs beside it, as it does for the user.
inline bool startAsTheUser()
{
    platform::installQtSeams();
    static YesDialogs yes;
    platform::seams().dialogs = &yes;
    if (!App::instance().Event_Open())
        return false;
    QCoreApplication::processEvents();
    return true;
}

// Until the window's paint is done.
inline void paint(QWidget* window)
{
    window->repaint();
    QCoreApplication::processEvents();
}

// Rows of fixed texts: the least a list view can be given.
class PlainModel final : public QAbstractTableModel {
public:
    PlainModel(int rows, QStringList texts) : m_rows(rows), m_texts(std::move(texts)) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_texts.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_texts.at(index.column());
    }

private:
    int m_rows;
    QStringList m_texts;
};

// The floor of a list's first showing: `query` stepped through the C API,
// every column read, and a plain model of that many rows of `texts` shown
// and painted in a table view of the window's size with rows of one height,
// the kind of view the lists are. In ms.
inline double floorOnce(QWidget* window, const char* query, const QStringList& texts)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(Data::MainDB->handle(), query, -1, &st, nullptr);
    int rows = 0;
    size_t bytes = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            sqlite3_column_text(st, c);
            bytes += size_t(sqlite3_column_bytes(st, c));
        }
    }
    sqlite3_finalize(st);
    PlainModel model(rows, texts);
    QTableView view;
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.setShowGrid(false);
    view.setModel(&model);
    view.setGeometry(window->geometry());
    view.show();
    view.repaint();
    QCoreApplication::processEvents();
    const double took = double(t.nsecsElapsed()) / 1e6;
    std::fprintf(stderr, "floor: %d rows, %zu bytes\n", rows, bytes);
    return took;
}

} // namespace benchsupport
