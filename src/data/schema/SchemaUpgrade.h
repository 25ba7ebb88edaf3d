#pragma once

// The steps that carry a database file written by an older version of the
// program forward to the current tables: the copies of the oldest tables,
// the rebuilds of later layouts, the move of pictures into the one picture
// table and the drop of the tables left behind. The schema preparation calls
// in at its version gates; each gate's work is one transaction, so a step
// that fails leaves the file as it was and the gate runs again next time.

#include "data/schema/SchemaTables.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class PrepareDB;

namespace platform {
class Database;
class PreparedStatement;
class RecordSet;
}

class SchemaUpgrade {
public:
    explicit SchemaUpgrade(PrepareDB& prepare);

    // The schema version this program writes.
    static constexpr qint64 kCurrentVersion = 278;

    // Runs gate 275, 276, 277 or 278: its steps when the stored version is
    // below the gate and every earlier gate is done, then stores the gate's
    // number, all in one transaction. Nothing is stored when a step failed.
    void RunGate(qint64 gate);

    // Conversions that run outside the gates as well, each in a transaction
    // of its own (or inside the gate's when a gate runs them).
    void Copy_vendorDBT2t_vendor();
    // The same copy again in a file where it broke off at an earlier start.
    void CopyOldestVendorsLeft();
    // Records a broken-off copy of the oldest vendors that could not be
    // recorded when it broke off.
    void RecordOldestVendorsLeft();
    void A_Mod_276_t_vendor();

    // --- The steps; each answers whether it did all its work ------------------
    // Gate 275: the tables of the oldest files.
    bool CopyVendor();
    bool CopyService();
    bool CopyServicePic();
    bool CopyEhnPic();
    bool CopyFuel();
    bool CopyParts();
    bool CopyInventory();
    // Gate 276: the later layouts.
    bool A_Mod_276_t_parts();
    bool A_Mod_276_inventory_table();
    bool A_Mod_276_t_vehicle();
    bool RebuildVendors();
    // Gate 277: pictures into t_picture277, then the leftovers go.
    bool A_Mod_277_t_part_picture();
    bool A_Mod_277_t_service_picture();
    bool A_Mod_277_t_picture277();
    bool A_Mod_Drop_Old_Tables();

    // The tables gate 277 drops, in the order it drops them.
    static const QStringList& LeftoverTables();

    // How a source value becomes the value written.
    enum class Conv {
        Text,       // text as read
        Trim,       // text without blanks at both ends
        Money,      // number rounded to cents through the money pattern
        Round1,     // number rounded to one decimal
        Round2,     // number rounded to two decimals
        Odometer,   // number rounded to a whole, written as an integer
        Integer,    // 64-bit integer
        Double,     // double as read
        Amount,     // number held to four decimals (halves away from zero)
        Boolean,    // 1 or 0
        Picture,    // re-encoded as PNG; kept as stored when it does not decode
        Stored,     // the stored value, unchanged in kind
        ConstText,  // the constant text
        ConstInt,   // the constant number
        Now,        // the current date and time as SQL text
        FuelDistance,     // odometer less the previous reading, one decimal
        FuelCostPerUnit,  // cost over quantity, in cents
    };
    struct Column {
        Column(QString d, QString s, Conv c, QString k = {}, bool opt = false)
            : dest(std::move(d)), source(std::move(s)), conv(c), constant(std::move(k)), optional(opt)
        {
        }
        QString dest;
        QString source;          // empty for the constants
        Conv conv = Conv::Text;
        QString constant;
        bool optional = false;   // a source that may be missing reads as NULL
    };

private:
    using Step = bool (SchemaUpgrade::*)();
    struct CopyJob {
        CopyJob(QString r, QString s, QString d, const std::vector<Column>* c,
                 std::function<void(const platform::RecordSet&, qint64)> i = {})
            : routine(std::move(r)), source(std::move(s)), dest(std::move(d)), columns(c), inserted(std::move(i))
        {
        }
        QString routine;         // as it appears in messages, "PrepareDB.CopyFuel"
        QString source;          // the table read
        QString dest;            // the table written
        const std::vector<Column>* columns;
        // Called after each insert with the source row and the new row's id.
        std::function<void(const platform::RecordSet&, qint64)> inserted;
        // A destination column that must stay unique. A source row equal to
        // the row already holding its key is not copied again; any other row
        // whose key is taken comes in as "key (2)", "key (3)", ... (logged).
        QString uniqueKey;
        // The routine a failed look-up of a taken key names, when not `routine`.
        QString keyCheckRoutine;
        // Columns (with their types) that older layouts of the destination
        // lack; a destination kept for its rows gains them before the copy.
        QStringList laterColumns;
        bool errorBox = false;   // failures in the database error box
        // A source that cannot be read is named by the database's words alone.
        bool bareReadError = false;
    };

    platform::Database& db() const;
    // The work inside one transaction: committed when it answered true,
    // otherwise undone. A transaction already open is joined. One that
    // cannot begin or commit is told naming `where`.
    bool inTransaction(const std::function<bool()>& work, const QString& where = QStringLiteral("PrepareDB.OpenB"));
    bool runSteps(const std::vector<Step>& steps);

    // Whether the file holds the table; nothing when the list cannot be read.
    std::optional<bool> tableListed(const QString& table);
    // True also when the table list cannot be read.
    bool tableExists(const QString& table);
    // The table's column names in lower case (none for a table that is not
    // there); nothing when its column list cannot be read.
    std::optional<QStringList> columnNames(const QString& table);
    // Whether the table has the column (false for a table that is not
    // there); nothing, told naming `routine`, when its column list cannot be
    // read (the step is then undone and runs again at the next start).
    std::optional<bool> columnListed(const QString& table, const QString& column, const QString& routine);
    qint64 rowCount(const QString& table, bool* ok);
    // Nothing when `table` has every source column of `columns`. Otherwise
    // what the step returns: true, unsaid, when there is no such table;
    // true, told, when it lacks some (a layout not ours to convert, left as
    // it is); false, told, when its columns cannot be read (the gate is
    // undone and runs again at the next start).
    std::optional<bool> unlessColumns(const QString& table, const std::vector<Column>& columns, const QString& routine);
    // Every row of job.source inserted into job.dest; false at the first
    // failure, which is reported.
    bool copyRows(const CopyJob& job);
    // A legacy copy: the destination is made anew only while it is empty,
    // then the rows are added and the source is renamed.
    // `ownCreate`: the step makes the table with its own statements, so their
    // failures name the step.
    bool legacyCopy(const CopyJob& job, SchemaTables::Table destTable, const QString& renameTo,
                    const QString& renameFailure, bool ownCreate = false);
    // A kept destination of an older layout gains job.laterColumns.
    bool addLaterColumns(const CopyJob& job);
    // A rebuild beside the old table: staging table made, rows copied, old
    // table renamed aside and the staging table renamed into its place.
    // `alterWording` names both tables in the rename messages.
    bool rebuildBeside(const CopyJob& job, const QString& createSql, const QString& renameOldTo, bool alterWording);
    // The staging table of a rebuild dropped and made anew, both tried.
    bool makeStaging(const QString& staging, const QString& createSql, const QString& routine);
    // The table's statements run without a commit of their own; their
    // failures name `routine`, or the table's own creation routine.
    bool recreateTable(SchemaTables::Table table, const QString& routine = {});
    bool execute(const QString& sql, const QString& failureText, const QString& routine);
    // A leftover table that is in the way of a rename (one gate 277 would
    // drop) is first kept aside under "<to>_2" (or the first free number).
    bool renameTable(const QString& from, const QString& to, const QString& failureText, const QString& routine);
    // The table renamed to the first free "<table>_N", logged.
    bool moveAside(const QString& table, const QString& failureText, const QString& routine);
    void copyOldestVendors(bool again);
    // Records that the oldest vendors are still to be copied, so the next
    // start copies them (when their table is there); false when that could
    // not be written.
    bool keepOldestVendorsForLater();
    bool copyVendors(const QString& sourceTable, const QString& destTable, const QString& routine,
                     const QString& keyCheckRoutine = {});
    // Where a row with these values goes under job.uniqueKey: the key to
    // write it under, or no key when an equal row is there already. Nothing
    // when the lookup failed.
    std::optional<std::optional<QString>> uniqueKeyFor(const CopyJob& job, const QVariantList& values, int keyIndex,
                                                       platform::PreparedStatement& find);
    bool rePointServicePictures(const std::vector<std::pair<qint64, qint64>>& pairs);
    bool rebuildPictureTable(const QString& table, const QString& newTable, SchemaTables::Table layout,
                             const QString& renameOldTo, bool serviceTable, const QString& routine);
    bool movePictureColumns(const QString& table, const QString& pictureTable, const QString& owner,
                            const QString& routine, const QString& maker);
    // The create statement of a table of the schema under another name.
    static QString createAs(SchemaTables::Table table, const QString& name);
    static void bindValue(platform::PreparedStatement& st, int pos, const QVariant& value);
    void reportError(const QString& routine);
    void message(const QString& text);

    PrepareDB& m_prepare;
};
