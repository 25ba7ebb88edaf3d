/*
 * Turns the inventory page's filters and form fields into SQL on the open database, and turns rows
 * back into list cells and form fields. ItemListQuery builds a statement that FillItemList runs
 * for the whole list and ReadListRow narrows to one id, both giving the columns in the order
 * ItemListCells expects. An item travels as ItemFields: LoadItem fills one, and InsertItem and
 * UpdateItem write it through the shared bindItem and runWrite. Categories and locations run
 * through one set of functions, told apart only by the ValueSet passed in. The database is reached
 * through Data::MainDB on each call, and errors are read from that connection right after the
 * statement they belong to.
 */
#include "pages/inventory/InventoryRecords.h"

#include "data/CsvExport.h"
#include "data/Data.h"
#include "data/GlobalModule.h"
#include "data/PictureText.h"
#include "data/TextHelpers.h"
#include "data/Transaction.h"
#include "data/modWMRDB.h"
#include "data/records/inventory_table.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/NumberFormat.h"
#include "platform/RowReader.h"
#include "platform/Seams.h"
#include "platform/XDate.h"
#include "platform/widgets/ListBox.h"
#include "shared/Alerts.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace InventoryRecords {

namespace {

// A filter holding this exact text sets no condition, just as an absent filter does.
const QString kAll = QStringLiteral("All");
// The largest amount ReadValue takes, on either side of zero, compared after rounding.
constexpr double kLargestValue = 99999999.99;

// A borrowed pointer, null while no database is open. FillItemList and LoadItem test for that; the
// other functions here dereference it at once, so they need an open database before they are
// called.
platform::Database* db()
{
    return Data::MainDB.get();
}

// The text written to mod_time, so that each write in this file stamps its row in the same format.
QString now()
{
    return platform::XDate::now().sqlDateTime();
}

// The values both the insert and the update write, in their shared order
// from `count` on.
void bindItem(platform::PreparedStatement& st, int& pos, const ItemFields& f)
{
    // An untouched copy, where the form kept one, wins over the field's text, so saving an
    // unedited item does not turn a stored NULL into "0". The caller's pos moves on by the 20
    // values bound here: InsertItem enters at 4 and UpdateItem at 3, and UpdateItem then uses the
    // resulting 23 for its id.
    st.bindKeptOr(pos++, f.untouchedCount, f.count);
    st.bindText(pos++, f.aqDate);
    // The field's text as typed, never NULL: the column's real affinity
    // turns a plain number into one.
    if (f.untouchedValue)
        st.bind(pos++, *f.untouchedValue);
    else
        st.bindText(pos++, f.value);
    st.bindText(pos++, f.make);
    st.bindText(pos++, f.model);
    st.bindText(pos++, f.serial);
    st.bindKeptOr(pos++, f.untouchedWarranty, qint64(f.warranty ? 1 : 0));
    // The five names go first and the five paths after them, because both statements list docref1
    // to docref5 before docrefpath1 to docrefpath5. One loop binding name and path together would
    // put paths into name columns.
    for (const DocumentRef& d : f.documents)
        st.bindText(pos++, d.name);
    for (const DocumentRef& d : f.documents)
        st.bindText(pos++, d.path);
    st.bindText(pos++, f.note);
    // Three cases in order: the stored bytes again when the photo was not changed, which keeps a
    // picture that could not be decoded; NULL when there is no photo; otherwise the image encoded
    // anew.
    if (f.untouchedPhoto)
        st.bind(pos++, *f.untouchedPhoto);
    else if (f.photo.isNull())
        st.bindNull(pos++);
    else
        st.bindBlob(pos++, GlobalModule::PictureToString(f.photo));
    st.bindKeptOr(pos++, f.untouchedAlwaysRV, qint64(f.alwaysRV ? 1 : 0));
}

// Takes the statement as prepare returned it, which is null when preparing failed. Nothing is
// executed then, and the connection's error from that failed prepare is what gets reported.
bool runWrite(platform::PreparedStatement* st, QString* error)
{
    platform::Database* d = db();
    if (st)
        st->execute();
    // One test covers both a failed prepare and a failed execute. The message is copied out at
    // once, before another statement can replace it, and error must not be null.
    if (d->error()) {
        *error = d->errorMessage();
        return false;
    }
    return true;
}

} // namespace

// --- The item list ----------------------------------------------------------

ListQuery ItemListQuery(const QString& search, const std::optional<QString>& category,
                        const std::optional<QString>& location)
{
    ListQuery q;
    // The id comes first and the four shown columns follow. ItemListCells reads them by position
    // and ReadListRow filters on the name id, so a change here has to be carried into both, and
    // into the segment query in fillOnDemand.
    q.sql = QStringLiteral("SELECT id, item_name, make, model, count FROM t_inventory_item");
    QStringList conditions;
    // Conditions and values are appended in pairs, so the nth question mark belongs to the nth
    // value. A search for "saw" in category "Tools" with location "All" gives "WHERE item_name
    // LIKE ? AND category = ?" with the values "%saw%" and "Tools".
    if (!search.isEmpty()) {
        conditions << QStringLiteral("item_name LIKE ?");
        q.values << QLatin1Char('%') + search + QLatin1Char('%');
    }
    // A filter that is present but empty is still a filter: it asks for rows whose category is the
    // empty text, which does not match NULL.
    if (category && *category != kAll) {
        conditions << QStringLiteral("category = ?");
        q.values << *category;
    }
    if (location && *location != kAll) {
        conditions << QStringLiteral("location = ?");
        q.values << *location;
    }
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Lets FillItemList try the read on demand, which lists ids from the whole table and knows
    // nothing of conditions.
    q.everything = conditions.isEmpty();
    return q;
}

namespace {

// Every item's row added without its cells, in the order of the ids the
// whole read lists them in; each stretch of kItemsReadAtOnce rows is read by
// its ids when first needed. False, the list left empty, when the inventory
// fits one stretch or its ids could not be read (the whole read then
// reports the failure).
bool fillOnDemand(platform::ListBox& list, int* count, std::function<void()> rowsUnread)
{
    platform::Database& d = *db();
    std::vector<qint64> ids;
    {
        // Through the smallest index that holds them, then put in order.
        platform::RowReader read(d, QStringLiteral("SELECT id FROM t_inventory_item"));
        while (read.next())
            ids.push_back(read.int64(0));
    }
    // With 256 ids or fewer one ordinary read does the whole job, so the list is left for the
    // caller to fill.
    if (d.error() || ids.size() <= size_t(kItemsReadAtOnce))
        return false;
    // The statement asks for no order, so the ids may arrive in any. The spans below are ranges of
    // neighbouring ids and hold the right rows only when the ids ascend.
    std::sort(ids.begin(), ids.end());
    std::vector<int> sizes;
    std::vector<std::pair<qint64, qint64>> spans;
    // Cuts the sorted ids into slices and keeps the first and last id of each. With 600 ids the
    // slices start at 0, 256 and 512 and hold 256, 256 and 88 rows. Gaps between ids do no harm,
    // since a range from a slice's first id to its last contains just the ids of that slice.
    for (size_t first = 0; first < ids.size(); first += size_t(kItemsReadAtOnce)) {
        const size_t last = std::min(ids.size(), first + size_t(kItemsReadAtOnce)) - 1;
        sizes.push_back(int(last - first + 1));
        spans.emplace_back(ids[first], ids[last]);
    }
    // The ids are handed over as row tags now, so a row can be identified before its cells have
    // been read.
    std::vector<QVariant> tags(ids.begin(), ids.end());
    // Held by shared pointer because the loader below runs after this function has returned, and
    // its segments all add to the same text pools.
    auto texts = std::make_shared<ItemTexts>();
    // A weak reference, so a list still waiting for rows does not keep a closed database alive.
    const std::weak_ptr<platform::Database> file = Data::MainDB;
    platform::ListBox* out = &list;
    // The first failed read's message, logged once that read is over.
    auto failure = std::make_shared<QString>();
    list.AddRowsOnDemand(
        sizes,
        [out, texts, file, failure, spans = std::move(spans)](int segment, int first, int rows) {
            // Runs while the list is read, often as it is drawn: reads only.
            const std::shared_ptr<platform::Database> open = file.lock();
            // When the database was closed, or another one opened, these ids no longer belong to
            // the current data. The segment is then left without texts and reported as handled, so
            // no failure is logged.
            if (!open || open != Data::MainDB)
                return true;
            platform::RowReader read(*open, QStringLiteral("SELECT id, item_name, make, model, count FROM "
                                                           "t_inventory_item WHERE id BETWEEN ? AND ? ORDER BY id"));
            // The range goes in by position, and the ORDER BY of this statement keeps its rows in
            // step with the sorted tags.
            read.bindInt64(0, spans[size_t(segment)].first);
            read.bindInt64(1, spans[size_t(segment)].second);
            // The row count is tested before the read moves on, so cells are never written past
            // this segment even if the table has gained ids inside the range since the list was
            // built.
            for (int i = 0; i < rows && read.next(); ++i) {
                platform::ListBox::RowCells cells(*out, first + i);
                ItemListCells(cells, *texts, read);
            }
            // The loop ends in the same way at the last row and on an error; only the connection
            // tells the two apart.
            if (!open->error())
                return true;
            // Later segments may fail as well, but the first message is kept for the log.
            if (failure->isEmpty())
                *failure = open->errorMessage();
            return false;
        },
        {}, std::move(tags),
        [failure, rowsUnread = std::move(rowsUnread)] {
            // Told as a failed list read is.
            platform::systemLog().warning(QStringLiteral("InventoryContainerControl.RefreshInventoryListBox: ")
                                          + *failure);
            if (rowsUnread)
                rowsUnread();
        });
    *count = int(ids.size());
    return true;
}

} // namespace

int FillItemList(platform::ListBox& list, const ListQuery& query, std::function<void()> rowsUnread)
{
    // Cleared before the database is looked at, so without one the list ends up empty as well as
    // returning -1.
    list.DeleteAllRows();
    if (!db())
        return -1;
    int listed = 0;
    // When this returns false the list is still empty and the ordinary read below takes over. The
    // callback has been moved away by then, which is fine because that read reports its failure
    // through the return value.
    if (query.everything && fillOnDemand(list, &listed, std::move(rowsUnread)))
        return listed;
    platform::Database& d = *db();
    platform::RowReader row(d, query.sql);
    for (int i = 0; i < query.values.size(); ++i)
        row.bindText(i, query.values.at(i));
    int count = 0;
    // An error from preparing or binding is already set here, and the rows are then skipped.
    if (!d.error()) {
        // The cells refer to texts gathered in these pools, so each pool is given to its list
        // column once the last row has been read. The block also ends the appender's life before
        // the list may be cleared below.
        ItemTexts texts;
        platform::ListBox::Appender add(list);
        while (row.next()) {
            add.Add();
            ItemListCells(add, texts, row);
            ++count;
        }
        for (int c = 0; c < 4; ++c)
            add.SetSharedTexts(c, texts[size_t(c)].texts());
    }
    // A read can fail after some rows were added. Those are removed again, so that a partial list
    // is not taken for the whole inventory.
    if (d.error()) {
        list.DeleteAllRows();
        platform::systemLog().warning(QStringLiteral("InventoryContainerControl.RefreshInventoryListBox: ")
                                      + d.errorMessage());
        return -1;
    }
    return count;
}

std::unique_ptr<platform::RowReader> ReadListRow(const ListQuery& query, qint64 id)
{
    // The list's own statement becomes a subquery, so the item appears only if it still passes the
    // current search and filters. The caller has to advance the reader to learn whether there is a
    // row.
    auto read = std::make_unique<platform::RowReader>(*db(), QStringLiteral("SELECT * FROM (") + query.sql
                                                                 + QStringLiteral(") WHERE id = ?"),
                                                      query.values);
    // The id's question mark stands after those of the query, so its index equals the number of
    // values: with a search and one filter bound at 0 and 1, the id goes to 2.
    read->bindInt64(int(query.values.size()), id);
    return read;
}

void ItemListCells(platform::ListBox::RowCells& out, ItemTexts& texts, const platform::RowReader& rs)
{
    // Column 0 of the read row is the id, so list column 0 takes read column 1 (the name) and list
    // column 3 takes read column 4 (the quantity).
    for (int c = 0; c < 4; ++c)
        out.SetSharedText(c, texts[size_t(c)], rs, c + 1);
    out.SetRowTag(rs.int64(0));
}

// --- One item ---------------------------------------------------------------

std::optional<ItemFields> LoadItem(qint64 id, bool* failed)
{
    // Cleared first, so that a caller who gets nothing back can tell a missing row from a failed
    // read. Having no database open counts as the former.
    if (failed)
        *failed = false;
    if (!db())
        return std::nullopt;
    platform::Database& d = *db();
    // The columns are read by number further down: names of documents at 10 to 14, their paths at
    // 15 to 19, then note, picture and alwaysRV at 20 to 22. Inserting a column in the middle
    // shifts every later index.
    auto st = d.prepare(QStringLiteral(
        "SELECT item_name, category, location, count, aq_date, value, make, model, serial, warranty, docref1, "
        "docref2, docref3, docref4, docref5, docrefpath1, docrefpath2, docrefpath3, docrefpath4, docrefpath5, "
        "note_rtf, pic, alwaysRV FROM t_inventory_item WHERE ID = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    // A null statement means preparing failed; otherwise the error comes from the select. Both
    // must be ruled out before an empty result may be read as "no such item".
    if (!st || d.error()) {
        platform::systemLog().warning(QStringLiteral("InventoryContainerControl.RefreshDetailArea: ")
                                      + d.errorMessage());
        if (failed)
            *failed = true;
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    ItemFields f;
    f.name = rs.column(0).toString();
    f.category = rs.column(1).toString();
    f.location = rs.column(2).toString();
    // Besides the text for the form, the raw value is kept, as a NULL count shows as "0" and could
    // not be recovered from that. The untouched copies stay unset here; whoever saves has to set
    // them from these raw values for fields left alone, or the converted form is written.
    f.storedCount = rs.column(3).toVariant();
    f.count = CountText(f.storedCount.toString());
    f.aqDate = rs.column(4).toString();
    f.storedValue = rs.column(5).toVariant();
    f.value = ValueText(f.storedValue);
    f.make = rs.column(6).toString();
    f.model = rs.column(7).toString();
    f.serial = rs.column(8).toString();
    f.storedWarranty = rs.column(9).toVariant();
    f.warranty = rs.column(9).toBool();
    // Slot 2, for example, takes its name from column 12 and its path from column 17.
    for (int i = 0; i < kDocumentSlots; ++i)
        f.documents[size_t(i)] = {rs.column(10 + i).toString(), rs.column(15 + i).toString()};
    f.note = rs.column(20).toString();
    f.storedPhoto = rs.column(21).toVariant();
    // An empty or NULL picture leaves the photo a null image, which bindItem writes as NULL.
    const QByteArray pic = rs.column(21).toBytes();
    if (!pic.isEmpty())
        f.photo = GlobalModule::StringToPicture(pic);
    f.storedAlwaysRV = rs.column(22).toVariant();
    f.alwaysRV = rs.column(22).toBool();
    return f;
}

QString CountText(const QString& stored)
{
    // Beyond the 64-bit range a conversion would show nonsense.
    const double v = platform::Val(stored);
    // Infinity and NaN fail every integer conversion too, so they are shown as stored. The limit
    // lies a little under the 64-bit maximum of about 9.22e18.
    if (!std::isfinite(v) || std::fabs(v) >= 9.0e18)
        return stored.trimmed();
    // The cast cuts the fraction off rather than rounding: 3.7 shows as "3" and -2.5 as "-2".
    return QString::number(qint64(v));
}

std::optional<qint64> ReadCount(const QString& text)
{
    // Eight digits at most, so the conversion below cannot overflow. " 007 " reads as 7, while an
    // empty text, "-1" and "1.0" give nothing.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

QString CountMessage()
{
    return QStringLiteral("Quantity is not a number, please correct.");
}

// Two answers come back: the result says whether the text is acceptable, and *amount holds a
// number only if there was one. Blank text is therefore true with no amount.
bool ReadValue(const QString& text, std::optional<double>* amount)
{
    amount->reset();
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    // The symbol comes from the user's preference, with "$" standing in when that is blank. Since
    // it can change, the pattern is built on each call.
    QString symbol = GlobalModule::prefcurrencysysmbol.trimmed();
    if (symbol.isEmpty())
        symbol = QStringLiteral("$");
    // Group 1 is a sign before the symbol, group 2 a sign after it and group 3 the digits.
    // "-$1,234.5" gives "-", nothing and "1,234.5". "5." and ".5" match, "1,23" does not because a
    // comma needs three digits after it. The symbol is escaped because "$" alone would mean the
    // end of the text.
    const QRegularExpression grammar(
        QStringLiteral("^([+-]?)\\s*(?:%1)?\\s*([+-]?)((?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)$")
            .arg(QRegularExpression::escape(symbol)));
    const QRegularExpressionMatch m = grammar.match(t);
    // The pattern lets a sign stand in either place, so "-$-5" matches it; two signs at once are
    // refused here.
    if (!m.hasMatch() || (!m.captured(1).isEmpty() && !m.captured(2).isEmpty()))
        return false;
    QString digits = m.captured(3);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (m.captured(1) == QLatin1String("-") || m.captured(2) == QLatin1String("-"))
        v = -v;
    // Kept to four decimal places: 1.23456 becomes 12345.6, then 12346, then 1.2346.
    v = std::round(v * 10000.0) / 10000.0;
    // Tested after rounding, so the limit applies to the number that is handed back. The
    // assignment that follows also turns a negative zero, as "-0" gives, into plain 0.
    if (std::fabs(v) > kLargestValue)
        return false;
    *amount = v == 0 ? 0.0 : v;
    return true;
}

QString ValueText(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return QString();
    // A column may hold text where a number is expected. Text that reads as an amount is shown as
    // a plain number, blank text as nothing, and any other text unchanged.
    if (stored.typeId() == QMetaType::QString) {
        std::optional<double> amount;
        const QString text = stored.toString();
        if (!ReadValue(text, &amount))
            return text;
        return amount ? platform::Str(*amount) : QString();
    }
    // Rounding hides binary remainders: 0.30000000000000004 becomes 3000 and then 0.3. The limit
    // of ReadValue is not applied to a number already stored.
    return platform::Str(std::round(stored.toDouble() * 10000.0) / 10000.0);
}

qint64 InsertItem(const ItemFields& f, QString* error)
{
    platform::Database& d = *db();
    auto st = d.prepare(QStringLiteral(
        "INSERT INTO t_inventory_item(item_name, mod_time, category, location, count, aq_date, value, make, model, "
        "serial, warranty, docref1, docref2, docref3, docref4, docref5, docrefpath1, docrefpath2, docrefpath3, "
        "docrefpath4, docrefpath5, note_rtf, pic, alwaysRV) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?)"));
    if (st) {
        // Positions count from 0 and follow the column list: name, mod_time, category and location
        // take 0 to 3, and bindItem fills 4 to 23.
        int pos = 0;
        st->bindText(pos++, f.name);
        st->bindText(pos++, now());
        st->bindText(pos++, f.category);
        st->bindText(pos++, f.location);
        bindItem(*st, pos, f);
    }
    if (!runWrite(st.get(), error))
        return -1;
    // Read straight after the insert, as another insert on this connection would change it.
    return d.lastRowID();
}

bool UpdateItem(qint64 id, const ItemFields& f, QString* error, bool* found)
{
    platform::Database& d = *db();
    // Texts an older file left NULL stay NULL while left empty; the figures,
    // marks and picture keep their stored values on their own.
    QStringList sets;
    // The parameter's number is taken before the column is appended, so the first column gets ?1.
    // These numbers start at 1 while the bind calls start at 0.
    const auto set = [&sets](const QString& column, bool text) {
        const int param = int(sets.size()) + 1;
        sets << (text ? platform::SetKeepingNull(column, param) : column + QStringLiteral(" = ?") + QString::number(param));
    };
    // The flag marks text columns that keep a stored NULL while the new text is empty. The order
    // must match the bind calls below, from name, category and location on through bindItem;
    // mod_time is not among the columns this statement sets.
    static const std::pair<const char*, bool> leading[] = {
        {"item_name", false}, {"category", true}, {"location", true}, {"count", false}, {"aq_date", true},
        {"value", false},     {"make", true},     {"model", true},    {"serial", true}, {"warranty", false}};
    for (const auto& [column, text] : leading)
        set(QLatin1String(column), text);
    // Ten columns come before, so the document names take ?11 to ?15 and the paths ?16 to ?20.
    // Note, picture and alwaysRV follow as ?21 to ?23.
    for (const char* kind : {"docref", "docrefpath"})
        for (int i = 1; i <= kDocumentSlots; ++i)
            set(QLatin1String(kind) + QString::number(i), true);
    set(QStringLiteral("note_rtf"), true);
    set(QStringLiteral("pic"), false);
    set(QStringLiteral("alwaysRV"), false);
    // The id takes the number after the last column, ?24, which is bind position 23.
    auto st = d.prepare(QStringLiteral("UPDATE t_inventory_item SET ") + sets.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE id = ?") + QString::number(sets.size() + 1));
    if (st) {
        int pos = 0;
        st->bindText(pos++, f.name);
        st->bindText(pos++, f.category);
        st->bindText(pos++, f.location);
        bindItem(*st, pos, f);
        st->bindInt64(pos++, id);
    }
    if (!runWrite(st.get(), error))
        return false;
    // An update that matches no row is no error in SQL, so the function still returns true; a
    // caller who needs to know that the item is gone must pass found.
    if (found)
        *found = d.changes() > 0;
    return true;
}

// Works by name and not by id, so each row holding that name goes. A name that no row holds
// deletes nothing and still returns true.
bool DeleteItem(const QString& name, QString* error)
{
    auto st = db()->prepare(QStringLiteral("DELETE FROM t_inventory_item WHERE item_name = ?"));
    if (st)
        st->bindText(0, name);
    return runWrite(st.get(), error);
}

// A missing row and a failed read both give nothing, and *error is written only for the latter.
// The caller should pass in an empty text to tell them apart.
std::optional<QString> StoredItemName(qint64 id, QString* error)
{
    platform::Database& d = *db();
    auto st = d.prepare(QStringLiteral("SELECT item_name FROM t_inventory_item WHERE id = ?"));
    platform::RecordSet rs;
    if (st) {
        st->bindInt64(0, id);
        rs = st->select();
    }
    if (!st || d.error()) {
        *error = d.errorMessage();
        return std::nullopt;
    }
    if (rs.eof())
        return std::nullopt;
    return rs.column(0).toString();
}

// --- Categories and locations ----------------------------------------------

const ValueSet& Categories()
{
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const ValueSet set{QStringLiteral("category_DBT"), QStringLiteral("CAT_category"),
                              QStringLiteral("category")};
    return set;
}

const ValueSet& Locations()
{
    static const ValueSet set{QStringLiteral("location_DBT"), QStringLiteral("LOC_location"),
                              QStringLiteral("location")};
    return set;
}

namespace {

// The value as listed: an older file's NULL is listed as the empty text, so
// its rename and delete find it under that text.
QString storedAs(const ValueSet& set)
{
    // Holds one question mark, for the value. Table and column names cannot be bound as
    // parameters, so the ValueSet's names are put into the statement's text.
    return QStringLiteral("ifnull(") + set.column + QStringLiteral(", '') = ?");
}

// One stored row listed under the value: an older table without its key may
// hold a name twice, or NULL beside "", each listed as a row of its own.
QString oneStoredAs(const ValueSet& set)
{
    // Picks the lowest rowid among the matches. If "Tools" stands in rows 4 and 9, a rename or
    // delete touches row 4 and leaves row 9 listed.
    return QStringLiteral("rowid = (SELECT rowid FROM ") + set.table + QStringLiteral(" WHERE ") + storedAs(set)
        + QStringLiteral(" ORDER BY rowid LIMIT 1)");
}

} // namespace

QStringList ReadSet(const ValueSet& set, QString* error)
{
    QStringList out;
    platform::Database& d = *db();
    platform::RowReader row(d, QStringLiteral("SELECT ") + set.column + QStringLiteral(" FROM ") + set.table);
    while (row.next())
        out << row.text(0);
    // Values gathered before a failure are dropped, so a caller never works with part of a set.
    if (d.error()) {
        *error = d.errorMessage();
        return {};
    }
    return out;
}

std::unique_ptr<platform::RowReader> ReadSetRows(const ValueSet& set)
{
    return std::make_unique<platform::RowReader>(*db(), QStringLiteral("SELECT ") + set.column + QStringLiteral(" FROM ")
                                                            + set.table);
}

bool AddSetValue(const ValueSet& set, const QString& value, const QString& where)
{
    // Checked before the transaction is opened, so a duplicate returns without starting one.
    if (!modWMRDB::DBCkDup(set.table, set.column, value, where))
        return false;
    Data::Transaction tx;
    db()->insertRecord(set.table, {{set.column, value}, {QStringLiteral("mod_time"), now()}});
    // The insert's outcome is not looked at here; FinishWrite settles the transaction and supplies
    // the result.
    return modWMRDB::FinishWrite(tx, where);
}

bool RenameSetValue(const ValueSet& set, const QString& oldValue, const QString& newValue, const QString& where,
                    const QString& notFound)
{
    platform::Database& d = *db();
    // Counted first because an update that matches no row would pass as a success, and the caller
    // could not be told that the old value is missing.
    auto found = d.prepare(QStringLiteral("SELECT count(*) FROM ") + set.table + QStringLiteral(" WHERE ")
                           + storedAs(set));
    platform::RecordSet rs;
    if (found) {
        found->bindText(0, oldValue);
        rs = found->select();
    }
    if (!found || d.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    if (rs.column(0).toInt64() <= 0) {
        // With no message given, a missing value is refused silently.
        if (!notFound.isEmpty())
            platform::dialogs().msgBox(notFound);
        return false;
    }
    Data::Transaction tx;
    // The question marks run in the order new value, time, old value, the last one inside the
    // subselect. Only the set's own table changes: items filed under the old value keep it unless
    // the caller updates them.
    auto st = d.prepare(QStringLiteral("UPDATE ") + set.table + QStringLiteral(" SET ") + set.column
                        + QStringLiteral(" = ?, mod_time = ? WHERE ") + oneStoredAs(set));
    if (st) {
        st->bindText(0, newValue);
        st->bindText(1, now());
        st->bindText(2, oldValue);
        st->execute();
    }
    return modWMRDB::FinishWrite(tx, where);
}

bool DeleteSetValue(const ValueSet& set, const QString& value, const QString& where)
{
    platform::Database& d = *db();
    // The value is looked up first: a failed lookup removes nothing.
    auto find = d.prepare(QStringLiteral("SELECT ") + set.column + QStringLiteral(" FROM ") + set.table
                          + QStringLiteral(" WHERE ") + storedAs(set));
    if (find) {
        find->bindText(0, value);
        // The rows found are not used; only whether the lookup worked matters. A value that is not
        // stored passes on to a delete that removes nothing, and the result is true.
        find->select();
    }
    if (!find || d.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return false;
    }
    // No transaction is opened here, unlike in the add and the rename.
    auto st = d.prepare(QStringLiteral("DELETE FROM ") + set.table + QStringLiteral(" WHERE ") + oneStoredAs(set));
    if (st) {
        st->bindText(0, value);
        st->execute();
    }
    if (!st || d.error()) {
        platform::dialogs().msgBox(QStringLiteral("Database error: ") + d.errorMessage() + QLatin1Char('\n') + where);
        return false;
    }
    return true;
}

qint64 CountItemsUsing(const ValueSet& set, const QString& value, const QString& where, const QString& itemTable)
{
    platform::Database& d = *db();
    // Compared with a plain "=", so an item whose column is NULL is not counted even for the empty
    // value, which storedAs would match. The item table's name goes into the statement's text.
    auto st = d.prepare(QStringLiteral("SELECT count(*) FROM ") + itemTable + QStringLiteral(" WHERE ") + set.itemColumn
                        + QStringLiteral(" = ? "));
    platform::RecordSet rs;
    if (st) {
        st->bindText(0, value);
        rs = st->select();
    }
    if (!st || d.error()) {
        modWMRDB::DisplayDatabaseError(true, where);
        return 0;
    }
    return std::max<qint64>(0, rs.column(0).toInt64());
}

const QStringList& DefaultCategories()
{
    // The list is in writing order, not strictly alphabetical, and "Tools" and "Tool" are separate
    // entries.
    static const QStringList names{
        QStringLiteral("Appliance"),   QStringLiteral("Bath"),      QStringLiteral("Bed"),
        QStringLiteral("Book"),        QStringLiteral("Box"),       QStringLiteral("Briefcase"),
        QStringLiteral("Camera"),      QStringLiteral("Camping"),   QStringLiteral("Clothing"),
        QStringLiteral("Computer"),    QStringLiteral("Documents"), QStringLiteral("Electronics"),
        QStringLiteral("Food"),        QStringLiteral("Furniture"), QStringLiteral("Games"),
        QStringLiteral("Household"),   QStringLiteral("Jewelry"),   QStringLiteral("Kitchen"),
        QStringLiteral("Luggage"),     QStringLiteral("Movies DVD"), QStringLiteral("Music CD"),
        QStringLiteral("Sports"),      QStringLiteral("Pictures"),  QStringLiteral("Phone"),
        QStringLiteral("Tools"),       QStringLiteral("Tool"),      QStringLiteral("Tool Flashlight")};
    return names;
}

const QStringList& DefaultLocations()
{
    // Each entry is a full path with "->" between its levels, and each nested path comes after its
    // parent: "RV->Basement" follows "RV".
    static const QStringList paths{
        QStringLiteral("Home"),
        QStringLiteral("Home->His Office"),
        QStringLiteral("Home->Her Office"),
        QStringLiteral("Home->Garage"),
        QStringLiteral("Home->FROG"),
        QStringLiteral("Home->FROG->Shelf Unit 3"),
        QStringLiteral("Rental Storage"),
        QStringLiteral("RV"),
        QStringLiteral("RV->Basement"),
        QStringLiteral("RV->Basement->Curb Side"),
        QStringLiteral("RV->Basement->Curb Side->Door 1"),
        QStringLiteral("RV->Basement->Curb Side->Door 2"),
        QStringLiteral("RV->Basement->Curb Side->Door 3"),
        QStringLiteral("RV->Basement->Curb Side->Door 3->Shelf"),
        QStringLiteral("RV->Basement->Curb Side->Door 3->Drawer"),
        QStringLiteral("RV->Basement->Street Side"),
        QStringLiteral("RV->Basement->Street Side->Door 1"),
        QStringLiteral("RV->Basement->Street Side->Door 3"),
        QStringLiteral("Winter RV Site"),
        QStringLiteral("Winter RV Site->Inside"),
        QStringLiteral("Winter RV Site->Inside->Storage Room")};
    return paths;
}

namespace {

void exportSet(const ValueSet& set, const GlobalModule::ExportKind& kind, const QString& word)
{
    GlobalModule::RunExport(kind, {word}, 1, [&](GlobalModule::CsvExportFile& file) {
        platform::Database& d = *db();
        // The key column stands first in both tables.
        platform::RowReader row(d, QStringLiteral("Select * FROM ") + set.table);
        // The loop stops on a read error, at the last row or when the file can no longer be
        // written. The value returned speaks of the read alone, so a failed file still gives Done.
        while (!d.error() && row.next() && !file.failed())
            file.writeRecord({row.text(0)});
        return d.error() ? GlobalModule::ExportRead::Failed : GlobalModule::ExportRead::Done;
    });
}

} // namespace

void HandleExportCat_csv()
{
    exportSet(Categories(),
              {QStringLiteral("WMRL Export Inventory-Category.csv"), QStringLiteral("Inventory records exported: "),
               QStringLiteral("Error reading Inventory Table: "),
               QStringLiteral("InventoryContainerControl.HandleExportCat_csv")},
              QStringLiteral("category"));
}

void HandleExportLoc_csv()
{
    exportSet(Locations(),
              {QStringLiteral("WMRL Export Inventory-Location.csv"),
               QStringLiteral("Inventory Location records exported: "), QStringLiteral("Error reading Inventory Table: "),
               QStringLiteral("InventoryContainerControl.HandleExportLoc_csv")},
              QStringLiteral("location"));
}

namespace {

// The escaped value in the first cell of an import row. A row the list does
// not hold is the caller's mistake: adding an empty value for it would be
// wrong data.
QString importedValue(const platform::ListBox& list, qint64 row)
{
    // Checked before the row number is narrowed to int for the cell access, so a large number
    // cannot wrap round to a different row.
    if (row < 0 || row >= list.ListCount() || list.ColumnCount() < 1)
        throw platform::OutOfBoundsException(QStringLiteral("import row %1 out of bounds").arg(row));
    return GlobalModule::Replace_Tide_BT(list.Cell(int(row), 0), QStringLiteral("\r"));
}

} // namespace

bool HandleImportAddCat(const platform::ListBox& list, qint64 row)
{
    // The add's result is dropped on purpose: a duplicate or a failed write has already been
    // reported, and true tells the import that this row is dealt with. A row out of bounds throws
    // before anything is added.
    AddSetValue(Categories(), importedValue(list, row), QStringLiteral("InventoryContainerControl.CategorySetInit"));
    return true;
}

bool HandleImportAddLoc(const platform::ListBox& list, qint64 row)
{
    AddSetValue(Locations(), importedValue(list, row), QStringLiteral("InventoryContainerControl.LocationSetInit"));
    return true;
}

// --- The older item table ---------------------------------------------------

std::optional<QString> NextSuffixedName(const QString& name)
{
    // Needs a name that already holds the marker; one without it gives nothing, the same answer as
    // when the numbers have run out.
    const qsizetype at = name.indexOf(kSuffixMarker);
    if (at < 0)
        return std::nullopt;
    // "Lamp **#007" yields 7, then 8, and comes back as "Lamp **#008". "Lamp **#999" would need
    // 1000, which does not fit three digits, and gives nothing.
    const int next = int(std::trunc(platform::Val(name.right(3)))) + 1;
    if (next > 999)
        return std::nullopt;
    return name.left(at).trimmed() + kSuffixMarker + QStringLiteral("%1").arg(next, 3, 10, QLatin1Char('0'));
}

std::optional<QString> FreeLegacyItemName(const QString& name)
{
    QString working = name;
    // Tries names until one is free. If "Lamp" is taken and the user agrees, "Lamp **#001" is
    // tried, then "Lamp **#002" and so on. The number rises with each pass up to 999, so the loop
    // ends.
    for (;;) {
        if (modWMRDB::DBCkDup(QStringLiteral("inventory_table"), QStringLiteral("item_name"), working, QString()))
            return working;
        // The check says false both for a taken name and for a failed lookup. Without this test a
        // failing database would look like an endless row of duplicates.
        if (db()->error())
            return std::nullopt;   // the check failed and has been reported
        // Once a name carries the marker the next number is taken without asking, so the question
        // comes up at most once, and not at all for a name that arrives numbered.
        if (working.contains(kSuffixMarker)) {
            const std::optional<QString> next = NextSuffixedName(working);
            if (!next) {
                platform::dialogs().msgBox(QStringLiteral(
                    "Item not added to database. Maximum of 999 suffixes already added to this name."));
                return std::nullopt;
            }
            working = *next;
            continue;
        }
        const int answer = GlobalModule::Alert(GlobalModule::AlertType::Caution,
                                               QStringLiteral("Duplicate Item. A Item record with this name already exists."),
                                               QStringLiteral("Add a suffix to item name to make it unique?"),
                                               QStringLiteral("OK"), QStringLiteral("Cancel"), QString());
        if (answer != 1)
            return std::nullopt;
        working += kSuffixMarker + QStringLiteral("001");
    }
}

bool StoreLegacyItem(const ItemFields& f)
{
    // The form's fields are written as they stand, without regard to the stored or untouched
    // copies that bindItem prefers. No check for a duplicate name is made here; FreeLegacyItemName
    // is the step that finds a free one.
    Data::inventory_table item;
    item.slocation = f.location.trimmed();
    item.sitem_name = f.name.trimmed();
    item.scategory = f.category.trimmed();
    item.scount = f.count.trimmed();
    item.bwarranty = f.warranty;
    item.balwaysRV = f.alwaysRV;
    item.saq_date = f.aqDate.trimmed();
    item.dvalue = GlobalModule::KillDSCM(f.value);
    item.smake = f.make.trimmed();
    item.smodel = f.model.trimmed();
    item.sserial = f.serial.trimmed();
    item.stag = QString();
    item.sdocref1 = f.documents[0].name;
    item.sdocref2 = f.documents[1].name;
    item.sdocref3 = f.documents[2].name;
    item.sdocref4 = f.documents[3].name;
    item.sdocref5 = f.documents[4].name;
    item.sdocrefpath1 = f.documents[0].path;
    item.sdocrefpath2 = f.documents[1].path;
    item.sdocrefpath3 = f.documents[2].path;
    item.sdocrefpath4 = f.documents[3].path;
    item.sdocrefpath5 = f.documents[4].path;
    item.spic = GlobalModule::PictureToString(f.photo);
    item.snote_rtf = f.note;
    Data::Transaction tx;
    // Save reports failure by throwing, unlike the statements above, which leave it on the
    // connection. The handler returns before FinishWrite, so that is reached only after a save
    // that did not throw.
    try {
        item.Save();
    } catch (const std::exception&) {
        modWMRDB::DisplayDatabaseError(false, QStringLiteral("InventoryContainerControl.ItemRecordAdd"));
        return false;
    }
    return modWMRDB::FinishWrite(tx, QStringLiteral("InventoryContainerControl.ItemRecordAdd"));
}

QImage HandleImportImage(const QString& name, const QString& importFile)
{
    return GlobalModule::ReadExportedPicture(name, importFile);
}

} // namespace InventoryRecords
