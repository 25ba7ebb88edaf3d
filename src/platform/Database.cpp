/*
 * Wraps one SQLite connection: it opens the file, prepares, binds and runs statements, and hands
 * rows back as record sets. SQL given as text and prepared statements both end in
 * PreparedStatement::step, which leaves its outcome in the Database's error code and message.
 * Callers must look there before the next statement clears it. Transaction levels nest: the
 * outermost one begins a transaction, inner ones set a savepoint or merely count, and they are
 * ended in reverse order. Cached statements and levels belong to the open connection and are
 * dropped by close.
 */
#include "platform/Database.h"

#include <QFileInfo>
#include <QStringEncoder>

#include <sqlite3.h>

#include <algorithm>
#include <string>

namespace platform {

namespace {

constexpr int kBusyTimeoutMs = 2000;

// A failed open can leave no handle at all, and then only the result code can be put into words.
QString sqliteMessage(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}


// Pages copied between two looks at the progress: about 4 MB of 4 KB pages.
constexpr int kPagesPerPiece = 1024;

// Returns an empty text on success and the reason otherwise. The target is opened without the
// create flag, so the file must exist beforehand; its content is replaced by the source's.
QString copyPagesInto(sqlite3* source, const QString& path,
                      const std::function<bool(qint64 done, qint64 total)>& progress)
{
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &dest, SQLITE_OPEN_READWRITE, nullptr);
    QString error;
    if (rc != SQLITE_OK) {
        error = sqliteMessage(dest, rc);
    } else if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", source, "main")) {
        int waits = 0;
        bool stopped = false;
        do {
            // Without a progress function, -1 copies all the pages in one step.
            rc = sqlite3_backup_step(b, progress ? kPagesPerPiece : -1);
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                // Waits are counted over the whole copy and not per piece: 250 waits of 20 ms give
                // up after about 5 seconds of sleeping.
                sqlite3_sleep(20);
                ++waits;
            } else if (rc == SQLITE_OK) {
                const qint64 total = sqlite3_backup_pagecount(b);
                // For 5,000 pages, progress hears 1,024, 2,048, 3,072 and 4,096. The last piece
                // returns SQLITE_DONE, so the full count is not reported. A false from progress
                // ends the copy.
                stopped = progress && !progress(total - sqlite3_backup_remaining(b), total);
            }
        } while ((rc == SQLITE_OK && !stopped) || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waits < 250));
        // Finishing comes before the message is read, because SQLite leaves the copy's error on
        // the target connection at this point.
        sqlite3_backup_finish(b);
        if (stopped)
            error = QStringLiteral("the copy was stopped");
        else if (rc != SQLITE_DONE)
            error = sqliteMessage(dest, rc);
    } else {
        error = sqliteMessage(dest, SQLITE_ERROR);
    }
    // The handle is closed even after a failed open, since SQLite usually hands one out then too.
    // An earlier error is kept over one from closing.
    if (sqlite3_close(dest) != SQLITE_OK && error.isEmpty())
        error = QStringLiteral("the copy could not be closed");
    return error;
}

// casefold(text): the text with every letter folded as Qt folds it, for
// matches that ignore the case of any letter (NOCASE folds A to Z alone).
// NULL stays NULL.
void caseFoldFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The length is asked for after the text: fetching the text may convert the value to UTF-8,
    // and that changes the byte count.
    const int n = sqlite3_value_bytes(argv[0]);
    if (!p) {
        sqlite3_result_error_nomem(context);
        return;
    }
    if (std::all_of(p, p + n, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        // Most stored names: folded here, without a copy on the heap.
        char small[256];
        std::string large;
        char* out = small;
        // Up to 256 bytes fit the stack buffer; from 257 on the string supplies the room.
        if (n > int(sizeof small)) {
            large.resize(size_t(n));
            out = large.data();
        }
        for (int i = 0; i < n; ++i)
            out[i] = p[i] >= 'A' && p[i] <= 'Z' ? char(p[i] - 'A' + 'a') : p[i];
        // SQLITE_TRANSIENT makes SQLite copy the result, as both buffers are gone once this
        // function returns.
        sqlite3_result_text(context, out, n, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray out = QString::fromUtf8(p, n).toCaseFolded().toUtf8();
    sqlite3_result_text(context, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

} // namespace

// One call into the connection per cell: the value's own functions need no
// lock of the connection, which only this thread uses.
DbValue ReadColumn(sqlite3_stmt* stmt, int i)
{
    sqlite3_value* v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return DbValue::integer(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return DbValue::real(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return DbValue::text(p, sqlite3_value_bytes(v));
    }
    case SQLITE_BLOB: {
        const auto* p = static_cast<const char*>(sqlite3_value_blob(v));
        return DbValue::blob(p, sqlite3_value_bytes(v));
    }
    default: return DbValue();
    }
}

// --- PreparedStatement -------------------------------------------------------

PreparedStatement::~PreparedStatement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

// Positions count from 0 here and from 1 in SQLite, hence the "+ 1" in the bind calls. The kind is
// remembered for later values at this position, with any gap filled by None. A Null kind binds at
// once and makes later values at the position NULL as well.
void PreparedStatement::bindType(int pos, BindKind kind)
{
    if (pos < 0)
        return;
    if (static_cast<size_t>(pos) >= m_kinds.size())
        m_kinds.resize(pos + 1, BindKind::None);
    m_kinds[pos] = kind;
    if (kind == BindKind::Null && m_stmt)
        sqlite3_bind_null(m_stmt, pos + 1);
}

void PreparedStatement::bind(int pos, BindKind kind, const QVariant& value)
{
    bindType(pos, kind);
    bind(pos, value);
}

// A null or invalid value binds NULL whatever the kind. After that the kind set for the position
// decides, and without one the value's own type.
void PreparedStatement::bind(int pos, const QVariant& value)
{
    if (!m_stmt)
        return;
    const BindKind kind = static_cast<size_t>(pos) < m_kinds.size() ? m_kinds[pos] : BindKind::None;
    if (kind == BindKind::Null || !value.isValid() || value.isNull()) {
        bindNull(pos);
        return;
    }
    const bool isText = value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray;
    switch (kind) {
    case BindKind::Integer:
    case BindKind::Int64:
    case BindKind::Double:
        if (isText) {
            // Text that is not a number is kept as text: turning a typed
            // place name into 0 would lose it.
            bool ok = false;
            const QString t = value.toString().trimmed();
            const qint64 n = t.toLongLong(&ok);
            if (ok && kind != BindKind::Double) {
                bindInt64(pos, n);
            } else {
                const double d = t.toDouble(&ok);
                if (ok)
                    bindDouble(pos, d);
                else if (value.typeId() == QMetaType::QByteArray)
                    bindBlob(pos, value.toByteArray());
                else
                    bindText(pos, value.toString());
            }
            return;
        }
        if (kind == BindKind::Double)
            bindDouble(pos, value.toDouble());
        else
            bindInt64(pos, value.toLongLong());
        return;
    case BindKind::Boolean: bindInt64(pos, value.toBool() ? 1 : 0); return;
    case BindKind::Text:
        if (value.typeId() == QMetaType::QByteArray) {
            // Byte strings stay byte strings: bound as text without decoding.
            const QByteArray b = value.toByteArray();
            sqlite3_bind_text(m_stmt, pos + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        } else {
            bindText(pos, value.toString());
        }
        return;
    case BindKind::Blob:
        // A string becomes its UTF-8 bytes; a byte array goes in unchanged.
        bindBlob(pos, value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray());
        return;
    case BindKind::None:
    case BindKind::Null: break;
    }
    // No kind set: the value's own type decides.
    switch (value.typeId()) {
    case QMetaType::Bool: bindInt64(pos, value.toBool() ? 1 : 0); break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long: bindInt64(pos, value.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: bindDouble(pos, value.toDouble()); break;
    case QMetaType::QByteArray: bindBlob(pos, value.toByteArray()); break;
    default: bindText(pos, value.toString()); break;
    }
}

void PreparedStatement::bindNull(int pos)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, pos + 1);
}

void PreparedStatement::bindInt64(int pos, qint64 v)
{
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, pos + 1, v);
}

void PreparedStatement::bindDouble(int pos, double v)
{
    if (m_stmt)
        sqlite3_bind_double(m_stmt, pos + 1, v);
}

// A kept value goes back with its own type instead of being turned into the typed one. An empty
// optional means "use what was typed", whereas an optional holding a null value binds NULL, so the
// two must not be mixed up.
void PreparedStatement::bindKeptOr(int pos, const std::optional<QVariant>& kept, double typed)
{
    if (kept)
        bind(pos, *kept);
    else
        bindDouble(pos, typed);
}

void PreparedStatement::bindKeptOr(int pos, const std::optional<QVariant>& kept, qint64 typed)
{
    if (kept)
        bind(pos, *kept);
    else
        bindInt64(pos, typed);
}

// An empty typed text is bound as '' and not as NULL; NULL comes back only through `kept`.
void PreparedStatement::bindKeptOr(int pos, const std::optional<QVariant>& kept, const QString& typed)
{
    if (kept)
        bind(pos, *kept);
    else
        bindText(pos, typed);
}

void PreparedStatement::bindText(int pos, const QString& v)
{
    if (!m_stmt)
        return;
    QStringEncoder encoder(QStringEncoder::Utf8);
    // Short text is encoded into a buffer the statement keeps for that
    // position and bound in place: a statement run for thousands of rows
    // neither allocates nor copies per value. The buffer is only written
    // again by the next bind at the position.
    constexpr qsizetype kShort = 256;
    if (v.size() <= kShort) {
        // Growing the list moves the QByteArray objects but not the characters they point to, so
        // texts already bound at other positions stay valid.
        if (static_cast<size_t>(pos) >= m_shortTexts.size())
            m_shortTexts.resize(pos + 1);
        QByteArray& buffer = m_shortTexts[pos];
        // UTF-8 needs at most three bytes for each UTF-16 unit, so 100 units ask for 301 bytes;
        // the floor of 64 saves regrowing for short values.
        if (buffer.size() < v.size() * 3 + 1)
            buffer.resize(std::max<qsizetype>(64, v.size() * 3 + 1));
        char* begin = buffer.data();
        char* end = encoder.appendToBuffer(begin, v);
        // SQLITE_STATIC means SQLite does not copy, so the buffer must stay unchanged while the
        // binding is in use.
        sqlite3_bind_text64(m_stmt, pos + 1, begin, static_cast<sqlite3_uint64>(end - begin), SQLITE_STATIC,
                            SQLITE_UTF8);
        return;
    }
    // Long text is encoded once, straight into memory the statement then
    // owns: no second copy.
    char* utf8 = static_cast<char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(v.size()) * 3 + 1));
    if (!utf8) {
        sqlite3_bind_null(m_stmt, pos + 1);
        return;
    }
    char* end = encoder.appendToBuffer(utf8, v);
    // Passing sqlite3_free hands the memory over: SQLite releases it even if the bind fails, so it
    // must not be freed here.
    sqlite3_bind_text64(m_stmt, pos + 1, utf8, static_cast<sqlite3_uint64>(end - utf8), sqlite3_free, SQLITE_UTF8);
}

void PreparedStatement::bindBlob(int pos, const QByteArray& v)
{
    if (!m_stmt)
        return;
    // The bytes are copied, so the caller's array may change afterwards. An empty array is stored
    // as an empty blob, not as NULL.
    sqlite3_bind_blob(m_stmt, pos + 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// Runs the statement to its end and collects the rows before returning, so no cursor stays open
// between calls. False means the reason is in the Database.
bool PreparedStatement::step(RecordSet* out)
{
    m_db->clearError();
    if (!m_stmt) {
        m_db->setError(SQLITE_MISUSE, QStringLiteral("statement was not prepared"));
        return false;
    }
    // A reset keeps the bindings, so a statement can run again after only some of its values were
    // bound anew.
    sqlite3_reset(m_stmt);
    // Columns are read after the first step: a statement re-prepared for a
    // changed schema only then shows its new columns.
    int rc = sqlite3_step(m_stmt);
    QStringList columns;
    CellBlocks cells;
    const int n = sqlite3_column_count(m_stmt);
    if (out) {
        columns.reserve(n);
        for (int i = 0; i < n; ++i)
            columns << QString::fromUtf8(sqlite3_column_name(m_stmt, i));
    }
    for (; rc == SQLITE_ROW; rc = sqlite3_step(m_stmt)) {
        // Rows nobody wants are still stepped over, because the statement has to reach its end to
        // count as done.
        if (!out)
            continue;
        for (int i = 0; i < n; ++i)
            cells.emplace([this, i] { return ReadColumn(m_stmt, i); });
    }
    const bool ok = rc == SQLITE_DONE;
    // takeError reads the connection's latest error, so it comes straight after the failing step.
    if (!ok)
        m_db->takeError();
    // SQLite refuses to bind to a statement that has run and was not reset.
    sqlite3_reset(m_stmt);
    // After an error partway, the rows already read are dropped: the caller gets the column names
    // and no rows, not part of a result.
    if (out)
        *out = ok ? RecordSet(columns, std::move(cells)) : RecordSet(columns, CellBlocks{});
    return ok;
}

void PreparedStatement::execute()
{
    step(nullptr);
}

// An empty set can mean no rows or a failure; the Database's error tells which.
RecordSet PreparedStatement::select()
{
    RecordSet rs;
    step(&rs);
    return rs;
}

// --- Database ----------------------------------------------------------------

Database::Database() = default;

Database::~Database()
{
    close();
}

const ClassInfo& Database::staticClassInfo()
{
    static const ClassInfo info(QStringLiteral("platform.Database"), &Object::staticClassInfo(), {});
    return info;
}

void Database::clearError()
{
    m_errorCode = 0;
    m_errorMessage.clear();
}

void Database::setError(int code, const QString& message)
{
    m_errorCode = code;
    m_errorMessage = message;
}

void Database::takeError()
{
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
        return;
    }
    int code = sqlite3_extended_errcode(m_db);
    // A failure must not be recorded as 0, which error checks would take for success.
    if (code == SQLITE_OK)
        code = SQLITE_ERROR;
    setError(code, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

// Any earlier connection is closed first. On failure no connection is left open and the error says
// why.
bool Database::openWithFlags(int flags)
{
    close();
    clearError();
    if (m_path.isEmpty()) {
        setError(SQLITE_CANTOPEN, QStringLiteral("no database file"));
        return false;
    }
    sqlite3* db = nullptr;
    // A connection is only ever used by the thread that opened it (the
    // whole-file check opens its own), so no call needs to take its lock:
    // a long list reads several columns of every row.
    const int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        setError(rc, db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        // SQLite usually returns a handle even when opening failed, and it has to be closed as
        // well.
        sqlite3_close(db);
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_handler(db, &Database::waitForLock, this);
    // Write and delete counts belong to one connection, so numbers taken before a reopening cannot
    // be compared with later ones.
    m_tableWrites.clear();
    m_rowDeletes = 0;
    m_deletedRows.clear();
    sqlite3_update_hook(db, &Database::noteWrite, this);
    // Marked deterministic, so SQLite may use casefold in an index and need not recompute it for
    // equal input.
    sqlite3_create_function_v2(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &caseFoldFunction,
                               nullptr, nullptr, nullptr);
    // Set before the probe, because takeError and close both work on m_db.
    m_db = db;
    // sqlite3_open_v2 does not read the file; a query does, and tells a
    // file that is not a database apart.
    sqlite3_stmt* probe = nullptr;
    int prc = sqlite3_prepare_v2(m_db, "SELECT count(*) FROM sqlite_master", -1, &probe, nullptr);
    if (prc == SQLITE_OK)
        prc = sqlite3_step(probe);
    if (prc != SQLITE_ROW) {
        takeError();
        sqlite3_finalize(probe);
        const int code = m_errorCode;
        const QString msg = m_errorMessage;
        close();
        setError(code, msg);
        return false;
    }
    sqlite3_finalize(probe);
    return true;
}

// SQLite calls this while another connection holds the lock: 1 means try again and 0 gives up with
// a busy error. Sleeps are 1 ms for the first ten tries and 10 ms after that. The limit of 2,000
// ms is measured by the clock, so time spent in the callback counts too.
int Database::waitForLock(void* self, int tries)
{
    auto* db = static_cast<Database*>(self);
    if (tries == 0)
        db->m_lockWait.start();
    else if (db->m_lockWait.elapsed() >= kBusyTimeoutMs)
        return 0;
    // Told at every try: a reader that took the file again since is asked again.
    if (db->m_whenWaitingForLock)
        db->m_whenWaitingForLock();
    sqlite3_sleep(tries < 10 ? 1 : 10);
    return 1;
}

bool Database::connect()
{
    // Without the create flag a missing file is an error and not a new, empty database.
    return openWithFlags(SQLITE_OPEN_READWRITE);
}

bool Database::createDatabaseFile()
{
    const QFileInfo fi(m_path);
    // An existing file of 0 bytes passes, since SQLite treats it as a new database.
    if (fi.exists() && fi.size() > 0) {
        // An existing file is never overwritten or truncated.
        close();
        setError(SQLITE_CANTOPEN, QStringLiteral("a file already exists at %1").arg(m_path));
        return false;
    }
    return openWithFlags(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

// Cached statements are finalized before the connection goes, so a pointer from prepareCached must
// not be used after this. sqlite3_close_v2 puts up with statements that callers still own and
// frees the connection once the last of them is gone.
void Database::close()
{
    qDeleteAll(m_cache);
    m_cache.clear();
    m_levelSavepoints.clear();
    m_txOwnsOuter = false;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

void Database::runSql(const QString& sql, RecordSet* out)
{
    clearError();
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = utf8.constData();
    const char* end = tail + utf8.size();
    // Exactly one statement per call, with white space, comments and
    // semicolons around it. Text that holds a second statement is refused
    // before anything runs, so nothing that ended up in the text can add one.
    std::unique_ptr<PreparedStatement> statement;
    // "SELECT 1; -- note" passes: the second round finds only a comment and yields no statement.
    // "DELETE FROM a; DELETE FROM b" is refused in the second round, before the first DELETE has
    // run.
    while (tail && tail < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const int rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &stmt, &next);
        if (statement && (rc != SQLITE_OK || stmt)) {
            sqlite3_finalize(stmt);
            setError(SQLITE_ERROR, QStringLiteral("only one statement can be run at a time"));
            return;
        }
        if (rc != SQLITE_OK) {
            takeError();
            return;
        }
        tail = next;
        if (stmt)
            statement.reset(new PreparedStatement(this, stmt));
    }
    // Text holding only comments or white space runs nothing and leaves no error. A statement
    // without result columns leaves `out` as it was.
    if (statement)
        statement->step(sqlite3_column_count(statement->m_stmt) > 0 ? out : nullptr);
}

void Database::sqlExecute(const QString& sql)
{
    runSql(sql, nullptr);
}

void Database::sqlExecuteTicking(const QString& sql, const std::function<void()>& tick)
{
    // Called after every so many virtual machine steps; 0 lets SQLite go on.
    auto call = [](void* f) -> int {
        (*static_cast<const std::function<void()>*>(f))();
        return 0;
    };
    sqlite3_progress_handler(m_db, 1000, call, const_cast<std::function<void()>*>(&tick));
    runSql(sql, nullptr);
    // The handler points at the caller's `tick`, which may not outlive this call, so it is taken
    // off before returning.
    sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
}

RecordSet Database::sqlSelect(const QString& sql)
{
    RecordSet rs;
    runSql(sql, &rs);
    return rs;
}

// The caller owns the statement. Null means the SQL did not compile, with the reason in the error.
std::unique_ptr<PreparedStatement> Database::prepare(const QString& sql)
{
    clearError();
    if (!m_db) {
        setError(SQLITE_MISUSE, QStringLiteral("database is not connected"));
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        takeError();
        sqlite3_finalize(stmt);
        return nullptr;
    }
    return std::unique_ptr<PreparedStatement>(new PreparedStatement(this, stmt));
}

// The cache owns the statement and finds it by the exact SQL text, so the caller must not delete
// it, and two users of the same text share one set of bindings. With `bindsEveryPlaceholder` the
// old bindings are left in place: a placeholder the caller then skips would carry the value of the
// previous run.
PreparedStatement* Database::prepareCached(const QString& sql, bool bindsEveryPlaceholder)
{
    if (PreparedStatement* st = m_cache.value(sql)) {
        clearError();
        if (!bindsEveryPlaceholder)
            sqlite3_clear_bindings(st->m_stmt);
        st->m_kinds.clear();
        return st;
    }
    std::unique_ptr<PreparedStatement> st = prepare(sql);
    if (!st)
        return nullptr;
    PreparedStatement* raw = st.release();
    m_cache.insert(sql, raw);
    return raw;
}

// SQLite itself is asked, so a transaction that it rolled back on its own after an error is
// noticed too.
bool Database::inTransaction() const
{
    return m_db && sqlite3_get_autocommit(m_db) == 0;
}

const QString& Database::transactionEndedText()
{
    static const QString text = QStringLiteral("The transaction was ended before it could be committed.");
    return text;
}

namespace {

QString savepointName(int level)
{
    return QStringLiteral("wm_level_") + QString::number(level);
}

} // namespace

bool Database::beginTransactionLevel()
{
    return beginLevel(true);
}

// Inside a transaction this opens nothing in SQLite and only counts the level; as the outermost
// level it still begins a transaction.
bool Database::beginStatementLevel()
{
    return beginLevel(false);
}

bool Database::beginLevel(bool savepoint)
{
    clearError();
    const int depth = transactionDepth();
    if (depth > 0 && !inTransaction()) {
        // The unit this level would belong to was rolled back already.
        setError(SQLITE_ABORT, transactionEndedText());
        return false;
    }
    // A transaction begun by plain SQL is not taken over: the first level is then nested in it,
    // and committing that level leaves the transaction open.
    const bool outermost = depth == 0 && !inTransaction();
    if (outermost)
        sqlExecute(QStringLiteral("BEGIN TRANSACTION"));
    else if (savepoint)
        runSavepointStatement(QStringLiteral("SAVEPOINT ") + savepointName(depth + 1));
    if (error())
        return false;
    if (depth == 0)
        m_txOwnsOuter = outermost;
    // The level is recorded only after its statement succeeded, so a failed begin must not be
    // matched by a commit or rollback.
    m_levelSavepoints.push_back(!outermost && savepoint);
    return true;
}

// Ends the innermost level. On failure a nested level is closed too, unless `leaveOpenOnFailure`
// keeps it for a rollbackTransactionLevel by the caller. An outermost level that began its own
// transaction is closed in either case.
bool Database::commitTransactionLevel(bool leaveOpenOnFailure)
{
    clearError();
    if (m_levelSavepoints.empty())
        return true;
    const int level = transactionDepth();
    const bool savepoint = m_levelSavepoints.back();
    const bool owned = m_levelSavepoints.size() == 1 && m_txOwnsOuter;
    if (!inTransaction()) {
        if (owned || !leaveOpenOnFailure)
            m_levelSavepoints.pop_back();
        setError(SQLITE_ABORT, transactionEndedText());
        return false;
    }
    if (owned) {
        m_levelSavepoints.pop_back();
        sqlExecute(QStringLiteral("COMMIT"));
        if (!error())
            return true;
        // A failed COMMIT, for example on a busy file, can leave the transaction open, so it is
        // rolled back. The ROLLBACK clears the error, which is why the first one is put aside and
        // restored.
        const int code = m_errorCode;
        const QString message = m_errorMessage;
        sqlExecute(QStringLiteral("ROLLBACK"));
        setError(code, message);
        return false;
    }
    if (savepoint) {
        runSavepointStatement(QStringLiteral("RELEASE ") + savepointName(level));
        if (error()) {
            // Its savepoint is still there: the level's own work is taken
            // back, and the levels around it go on.
            if (!leaveOpenOnFailure) {
                const int code = m_errorCode;
                const QString message = m_errorMessage;
                rollbackTransactionLevel();
                setError(code, message);
            }
            return false;
        }
    }
    m_levelSavepoints.pop_back();
    return true;
}

void Database::rollbackTransactionLevel()
{
    clearError();
    if (m_levelSavepoints.empty())
        return;
    // The level number is read before the pop, which lowers the depth and would give the wrong
    // savepoint name.
    const int level = transactionDepth();
    const bool savepoint = m_levelSavepoints.back();
    // The level is removed even when the transaction is already gone, so that the count still
    // matches the callers' begins.
    m_levelSavepoints.pop_back();
    if (!inTransaction())
        return;
    if (m_levelSavepoints.empty() && m_txOwnsOuter) {
        sqlExecute(QStringLiteral("ROLLBACK"));
        return;
    }
    // A statement level has nothing of its own left: SQLite took back the
    // one statement that failed.
    if (!savepoint)
        return;
    runSavepointStatement(QStringLiteral("ROLLBACK TO ") + savepointName(level));
    // ROLLBACK TO undoes the work but leaves the savepoint standing; RELEASE takes it away, so
    // that the next level can use the name again.
    runSavepointStatement(QStringLiteral("RELEASE ") + savepointName(level));
}

// Record saves whose hooks may write open a savepoint each inside a unit of
// work: the statements are kept, like the record statements, so a long unit
// does not parse them again for every row.
void Database::runSavepointStatement(const QString& sql)
{
    if (PreparedStatement* st = prepareCached(sql))
        st->execute();
}

// While levels are open this does nothing and sets no error; the outermost level does the
// committing.
void Database::commit()
{
    clearError();
    if (!inTransaction() || transactionDepth() > 0)
        return;
    sqlExecute(QStringLiteral("COMMIT"));
}

// Unlike commit, this ends the whole transaction even with levels open. Those levels stay counted,
// and a later begin or commit on them fails with transactionEndedText.
void Database::rollback()
{
    clearError();
    if (!inTransaction())
        return;
    sqlExecute(QStringLiteral("ROLLBACK"));
}

// Compilation stops here if the class's own constants no longer agree with those of sqlite3.h.
static_assert(Database::kReadOnlyCode == SQLITE_READONLY);
static_assert(Database::kBusyCode == SQLITE_BUSY && Database::kLockedCode == SQLITE_LOCKED);
static_assert(Database::kCorruptCode == SQLITE_CORRUPT && Database::kNotADatabaseCode == SQLITE_NOTADB);

void Database::refuseWrites()
{
    sqlExecute(QStringLiteral("PRAGMA query_only = ON"));
    m_refusesWrites = !error();
}

bool Database::isReadOnly() const
{
    // This tells how SQLite could open the file, for example one that is write-protected;
    // refuseWrites does not affect the answer.
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

QString Database::copyPagesTo(const QString& path, const std::function<bool(qint64 done, qint64 total)>& progress)
{
    if (!m_db)
        return QStringLiteral("database is not connected");
    return copyPagesInto(m_db, path, progress);
}

qint64 Database::lastRowID() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

qint64 Database::changes() const
{
    return m_db ? sqlite3_changes64(m_db) : 0;
}

qint64 Database::totalChanges() const
{
    return m_db ? sqlite3_total_changes64(m_db) : 0;
}

// Counts each row written through this connection since it was opened. A rollback does not lower
// the count, so a higher number means that something was written, not that it was kept.
qint64 Database::tableWrites(const QString& table) const
{
    // SQL names are case-blind; the few tables written are looked through.
    qint64 writes = 0;
    for (const auto& [name, count] : m_tableWrites)
        if (table.compare(QLatin1String(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) == 0)
            writes += count;
    return writes;
}

// Deletes are numbered in order, and the latest number is kept for each row. If `deletesBefore` is
// 7 and the row went as the 8th delete, the answer is true; asked with 8 it is false.
bool Database::rowDeletedAfter(const QString& table, qint64 rowid, qint64 deletesBefore) const
{
    for (const auto& [name, rows] : m_deletedRows) {
        if (table.compare(QLatin1String(name.data(), qsizetype(name.size())), Qt::CaseInsensitive) != 0)
            continue;
        const auto at = rows.find(rowid);
        if (at != rows.end() && at->second > deletesBefore)
            return true;
    }
    return false;
}

// SQLite calls this in the middle of a write, so it must not use the connection itself and only
// updates the counts. Delete numbers start at 1, so a `deletesBefore` of 0 covers all those noted
// since opening.
void Database::noteWrite(void* self, int op, const char*, const char* table, long long rowid)
{
    auto* db = static_cast<Database*>(self);
    ++db->m_tableWrites[table];
    if (op == SQLITE_DELETE)
        db->m_deletedRows[table][rowid] = ++db->m_rowDeletes;
}

// The number changes when another connection commits to the file, not through writes made here, so
// only a comparison of two readings says anything. It gives -1 when it cannot be read, and the
// recorded error is left untouched.
qint64 Database::dataVersion()
{
    sqlite3_stmt* st = nullptr;
    qint64 version = -1;
    if (m_db && sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &st, nullptr) == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return version;
}

RecordSet Database::tableSchema()
{
    RecordSet raw = sqlSelect(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    if (error())
        return RecordSet();
    std::vector<std::vector<DbValue>> rows;
    for (; !raw.eof(); raw.moveNext())
        rows.push_back({raw.column(0)});
    return RecordSet(QStringList{QStringLiteral("TableName")}, std::move(rows));
}

RecordSet Database::fieldSchema(const QString& table)
{
    auto st = prepare(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"));
    if (!st)
        return RecordSet();
    st->bindText(0, table);
    RecordSet raw = st->select();
    if (error())
        return RecordSet();
    std::vector<std::vector<DbValue>> rows;
    for (; !raw.eof(); raw.moveNext()) {
        // SQLite gives a key column's place within the primary key (1, 2 and so on); it is reduced
        // here to 1 for key columns and 0 for the others.
        rows.push_back({raw.column(0),
                        DbValue::integer(typeCodeForDeclaredType(raw.column(1).toString())),
                        DbValue::integer(raw.column(2).toInt64() > 0 ? 1 : 0)});
    }
    return RecordSet(QStringList{QStringLiteral("ColumnName"), QStringLiteral("FieldType"),
                                 QStringLiteral("IsPrimary")},
                     std::move(rows));
}

// Matches by how the declared type begins, so the order counts: "int64" has to be tried before
// "int", "datetime" before "date" and "timestamp" before "time". "INTEGER" gives 3, "DATETIME" 10,
// and an unmatched type such as "VARCHAR(20)" falls through to 5.
int Database::typeCodeForDeclaredType(const QString& declared)
{
    const QString t = declared.trimmed().toLower();
    auto starts = [&](const char* p) { return t.startsWith(QLatin1String(p)); };
    if (starts("smallint"))
        return 2;
    if (starts("bigint") || starts("int64"))
        return 19;
    if (starts("int"))
        return 3;
    if (starts("bool"))
        return 12;
    if (starts("float"))
        return 6;
    // Money columns hold amounts with cents: they must bind as doubles.
    if (starts("double") || starts("real") || starts("numeric") || starts("decimal") || starts("currenc"))
        return 7;
    if (starts("timestamp") || starts("datetime"))
        return 10;
    if (starts("date"))
        return 8;
    if (starts("time"))
        return 9;
    if (starts("blob"))
        return 14;
    return 5;
}

void Database::insertRecord(const QString& table, const std::vector<std::pair<QString, QVariant>>& values)
{
    // Names cannot be bound like values, so they are quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    auto quote = [](const QString& name) {
        return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    };
    QStringList cols, marks;
    for (const auto& [name, value] : values) {
        cols << quote(name);
        marks << QStringLiteral("?");
    }
    // The three texts go in through one arg call, so a "%2" inside a name is not taken for a
    // placeholder. At least one value is needed, as SQLite accepts no empty column list.
    auto st = prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quote(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    if (!st)
        return;
    for (size_t i = 0; i < values.size(); ++i)
        st->bind(static_cast<int>(i), values[i].second);
    st->execute();
}

// Builds one assignment for an UPDATE. For column notes and parameter 3, a stored NULL stays NULL
// when ?3 is empty, and otherwise ?3 is written. The numbered parameter appears several times but
// is bound once, at position 2 in the zero-based count of PreparedStatement. The column goes in
// unquoted, so it must be a plain name.
QString SetKeepingNull(const QString& column, int param)
{
    const QString p = QStringLiteral("?") + QString::number(param);
    return column + QStringLiteral(" = CASE WHEN ") + column + QStringLiteral(" IS NULL AND ") + p
        + QStringLiteral(" = '' THEN NULL ELSE ") + p + QStringLiteral(" END");
}

} // namespace platform
