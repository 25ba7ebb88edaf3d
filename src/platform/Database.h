#pragma once

#include "platform/RecordSet.h"
#include "platform/Reflection.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class Database;

// A stepped statement's cell as a value: text, blob, integer, real or null.
DbValue ReadColumn(sqlite3_stmt* stmt, int column);

// The SQL kind a placeholder takes before its value is bound.
enum class BindKind { None, Integer, Int64, Double, Text, Boolean, Blob, Null };

// A prepared statement. Positions count from 0. Failures go to the owning
// connection's error flag, code and message.
class PreparedStatement {
public:
    ~PreparedStatement();
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // Sets the kind of a placeholder; the next bind() at that position
    // converts its value to it.
    void bindType(int pos, BindKind kind);
    void bind(int pos, const QVariant& value);
    void bind(int pos, BindKind kind, const QVariant& value);
    void bindNull(int pos);
    void bindInt64(int pos, qint64 v);
    void bindDouble(int pos, double v);
    void bindText(int pos, const QString& v);
    void bindBlob(int pos, const QByteArray& v);
    // The value as stored while `kept` holds one (a figure the user left
    // alone, none or a text such as "TBD" included), else the typed one.
    void bindKeptOr(int pos, const std::optional<QVariant>& kept, double typed);
    void bindKeptOr(int pos, const std::optional<QVariant>& kept, qint64 typed);
    void bindKeptOr(int pos, const std::optional<QVariant>& kept, const QString& typed);

    // Runs a statement that returns no rows; it can be run again after new binds.
    void execute();
    RecordSet select();

private:
    friend class Database;
    PreparedStatement(Database* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}
    bool step(RecordSet* out);

    Database* m_db;
    sqlite3_stmt* m_stmt;
    std::vector<BindKind> m_kinds;
    std::vector<QByteArray> m_shortTexts;   // bound in place, by position
};

// One SQLite connection. Opening an existing file never creates or
// truncates it; every operation resets the error flag and sets it when it
// fails. COMMIT and ROLLBACK without an open transaction do nothing.
class Database : public Object {
public:
    Database();
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    static const ClassInfo& staticClassInfo();
    const ClassInfo& classInfo() const override { return staticClassInfo(); }

    void setDatabaseFile(const QString& path) { m_path = path; }
    const QString& databaseFile() const { return m_path; }

    // Opens the existing file (never creates it) and checks that it is a
    // SQLite database. False with the error set otherwise.
    bool connect();
    // Makes a new, empty database at the file and connects to it. Refuses
    // (false) when a non-empty file is already there: nothing is overwritten.
    bool createDatabaseFile();
    void close();
    bool isConnected() const { return m_db != nullptr; }

    // Run one statement of the program's own fixed text; text holding a
    // second statement is refused (error set) and nothing runs. Values go
    // into bound parameters of prepare(), never into the text.
    void sqlExecute(const QString& sql);
    // sqlExecute, calling `tick` every so often while SQLite works on the
    // statement: a window shown during a long one (VACUUM) stays painted.
    void sqlExecuteTicking(const QString& sql, const std::function<void()>& tick);
    RecordSet sqlSelect(const QString& sql);
    // Prepares one statement; nullptr (with the error set) when it can't.
    std::unique_ptr<PreparedStatement> prepare(const QString& sql);
    // A statement kept by the connection for reuse (the record layer runs the
    // same few statements thousands of times). It is reset after every run,
    // so it never holds a lock; all are finalized by close(). Values bound
    // for its last run are cleared, unless the caller binds every
    // placeholder anew for each run.
    PreparedStatement* prepareCached(const QString& sql, bool bindsEveryPlaceholder = false);

    // Transaction levels; the connection counts them. The outermost level is
    // the real transaction; every level inside it (or inside a transaction
    // the connection did not open through a level) is a savepoint, so a level
    // that gives up undoes only its own part and no level ever commits work
    // of a level around it. Used through the one guard, Data::Transaction.
    // Each is false with the error set when it failed; a failed outermost
    // commit is rolled back and keeps the commit's error. A level whose
    // transaction was ended by a whole-connection rollback is not committed.
    // An inner level that fails to close is taken back and closed, or, with
    // `leaveOpenOnFailure`, left open for the caller's rollback to take back:
    // either way no level around it is closed with it.
    bool beginTransactionLevel();
    bool commitTransactionLevel(bool leaveOpenOnFailure = false);
    void rollbackTransactionLevel();
    // A level around work that runs at most one statement that writes. Inside
    // an open transaction it takes no savepoint: SQLite itself takes back a
    // statement that fails, and a savepoint would make every row written in
    // a long unit of work copy its pages once more. Ended like any level.
    bool beginStatementLevel();
    int transactionDepth() const { return static_cast<int>(m_levelSavepoints.size()); }
    // The text of the error when a level's transaction was ended elsewhere.
    static const QString& transactionEndedText();

    // Ends the whole open transaction. commit() does nothing while a level is
    // open (its outermost guard writes); rollback() undoes everything open,
    // and the open levels then end without writing.
    void commit();
    void rollback();
    bool inTransaction() const;
    qint64 lastRowID() const;
    // The rows the last INSERT, UPDATE or DELETE changed.
    qint64 changes() const;
    // Every row this connection's writes changed since it opened, and the
    // file's version as commits by other connections move it on: while
    // both stay the same, nothing was written.
    qint64 totalChanges() const;
    // The rows this connection's writes changed in that table since it
    // opened, even where a write was later undone (a table emptied whole
    // by a DELETE without WHERE is not counted): while it stays the same,
    // nothing here wrote to the table.
    qint64 tableWrites(const QString& table) const;
    // The row deletes this connection ran since it opened, counted as they
    // run (one later undone counts; rows a DELETE without WHERE or a
    // REPLACE takes do not). SQLite gives a deleted newest rowid to the
    // next insert, so a rowid read before names the same row only while
    // rowDeletedAfter() is false for the count read with it.
    qint64 rowDeletes() const { return m_rowDeletes; }
    bool rowDeletedAfter(const QString& table, qint64 rowid, qint64 deletesBefore) const;
    qint64 dataVersion();
    // SQLite's code for a database that can only be read.
    static constexpr int kReadOnlyCode = 8;
    // SQLite's primary codes that tell why a file could not be opened (an
    // extended code carries the primary one in its low byte).
    static constexpr int kBusyCode = 5;
    static constexpr int kLockedCode = 6;
    static constexpr int kCorruptCode = 11;
    static constexpr int kNotADatabaseCode = 26;
    // True when the file is open for reading only.
    bool isReadOnly() const;
    // Turns every later write on this connection into an error (a damaged
    // file kept open for reading), and tells whether that was done.
    void refuseWrites();
    bool refusesWrites() const { return m_refusesWrites; }
    // Copies every page of the main database into the existing, empty file
    // at `path`; the copy is one consistent state (a write from elsewhere
    // between pieces starts it again). Waits a while for another
    // connection's commit. `progress`, when given, hears pages done of all
    // after each piece and stops the copy by answering false. The reason
    // when it failed or was stopped.
    QString copyPagesTo(const QString& path, const std::function<bool(qint64 done, qint64 total)>& progress = {});

    // One row per table, its name in the first column "TableName".
    RecordSet tableSchema();
    // One row per column: "ColumnName", "FieldType" (type code) and "IsPrimary".
    RecordSet fieldSchema(const QString& table);
    // Inserts a row given as column name and value pairs.
    void insertRecord(const QString& table, const std::vector<std::pair<QString, QVariant>>& values);

    bool error() const { return m_errorCode != 0; }
    int errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }

    // The type code of a declared column type, as fieldSchema reports it.
    static int typeCodeForDeclaredType(const QString& declared);

    sqlite3* handle() const { return m_db; }

    // Called whenever a statement of this connection finds the file locked
    // by another connection, before each short wait (it waits up to two
    // seconds in all): a background reader can let go of the file then.
    void setWhenWaitingForLock(std::function<void()> hook) { m_whenWaitingForLock = std::move(hook); }

private:
    friend class RowReader;
    friend class PreparedStatement;
    bool openWithFlags(int flags);
    static int waitForLock(void* self, int tries);
    static void noteWrite(void* self, int op, const char* database, const char* table, long long rowid);
    void clearError();
    void setError(int code, const QString& message);
    void takeError();   // from the connection's last result
    void runSql(const QString& sql, RecordSet* out);
    bool beginLevel(bool savepoint);
    void runSavepointStatement(const QString& sql);

    sqlite3* m_db = nullptr;
    QString m_path;
    QHash<QString, PreparedStatement*> m_cache;
    // One entry per open level: whether it took a savepoint.
    std::vector<bool> m_levelSavepoints;
    bool m_txOwnsOuter = false;   // the outermost level began the transaction
    bool m_refusesWrites = false;
    std::unordered_map<std::string, qint64> m_tableWrites;   // by the name the schema spells
    qint64 m_rowDeletes = 0;
    // For each table and deleted rowid, the count of deletes its last one made.
    std::unordered_map<std::string, std::unordered_map<long long, qint64>> m_deletedRows;
    std::function<void()> m_whenWaitingForLock;
    QElapsedTimer m_lockWait;
    int m_errorCode = 0;
    QString m_errorMessage;
};

// The SET term of an UPDATE that writes parameter `param` (1-based) to
// `column`, except that an empty text keeps a NULL the row holds: a field an
// older file left NULL reads as empty, and left empty it stays NULL.
QString SetKeepingNull(const QString& column, int param);

} // namespace platform
