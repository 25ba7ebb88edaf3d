/*
 * Writes a database's schema as lines of text and reads the saved lines back into the tables that
 * tests compare against. The writer joins the fields of a line in a fixed order and the parser
 * picks them out by position, so the two must change together. The saved dump is read and parsed
 * on first use and then kept for the rest of the run, so references handed out stay valid.
 */
#include "ExpectedSchema.h"

#include "platform/Database.h"

#include <QFile>

#include <stdexcept>

namespace schema_expect {

namespace {

// Fields of a dump line are separated by a character no statement holds.
const QChar kSep = QLatin1Char('|');

// A column joins only the table begun last, so its line must come after that table's line and
// before the next table's. "column|t_x|0|id|integer|0||1" gives id, integer, nullable, in the
// primary key.
std::vector<Table> parse(const QStringList& dump)
{
    std::vector<Table> tables;
    for (const QString& line : dump) {
        const QStringList f = line.split(kSep);
        if (f.value(0) == QLatin1String("table"))
            tables.push_back(Table{f.value(1), f.mid(3).join(kSep), {}});
        else if (f.value(0) == QLatin1String("column") && !tables.empty() && tables.back().name == f.value(1))
            tables.back().columns.push_back(
                Column{f.value(3), f.value(4), f.value(5) == QLatin1String("1"), f.value(7) != QLatin1String("0")});
    }
    return tables;
}

} // namespace

QStringList dumpOf(platform::Database& db)
{
    QStringList out;
    // Sorting by type and name keeps the dump the same whatever order the entries were made in.
    // Indexes SQLite makes by itself have no SQL, hence the ifnull.
    platform::RecordSet master = db.sqlSelect(QStringLiteral(
        "SELECT type, name, tbl_name, ifnull(sql, '') FROM sqlite_master ORDER BY type DESC, name"));
    for (; !master.eof(); master.moveNext()) {
        out << QStringList{master.column(0).toString(), master.column(1).toString(), master.column(2).toString(),
                           master.column(3).toString()}
                   .join(kSep);
    }
    // Each table's columns follow its own line, so the dump reads table by table.
    QStringList ordered;
    for (const QString& line : std::as_const(out)) {
        ordered << line;
        const QStringList f = line.split(kSep);
        if (f.value(0) != QLatin1String("table"))
            continue;
        auto st = db.prepare(
            QStringLiteral("SELECT cid, name, type, \"notnull\", ifnull(dflt_value, ''), pk FROM pragma_table_info(?)"));
        st->bindText(0, f.value(1));
        platform::RecordSet cols = st->select();
        for (; !cols.eof(); cols.moveNext()) {
            QStringList c{QStringLiteral("column"), f.value(1)};
            for (int i = 0; i < 6; ++i)
                c << cols.column(i).toString();
            ordered << c.join(kSep);
        }
    }
    return ordered;
}

QString dumpPath()
{
    return QStringLiteral(WM_TEST_DATA_DIR "/schema/ExpectedSchema.dump");
}

const QStringList& expectedDump()
{
    // If the lambda throws, the static stays unset and the next call tries again.
    static const QStringList lines = [] {
        QFile f(dumpPath());
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + dumpPath().toStdString());
        QStringList out;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1Char('#')))
                out << line;
        return out;
    }();
    return lines;
}

const std::vector<Table>& newFileTables()
{
    static const std::vector<Table> tables = parse(expectedDump());
    return tables;
}

const Table& table(const QString& name)
{
    for (const Table& t : newFileTables())
        if (t.name == name)
            return t;
    // A misspelt name fails loudly instead of comparing against an empty table.
    throw std::out_of_range(name.toStdString());
}

} // namespace schema_expect
