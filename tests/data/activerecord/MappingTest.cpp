/*
 * Checks how record classes are tied to connections and tables: the adapter registry, the matching
 * of columns to properties, the search for a table on first use, and the texts that exceptions and
 * error lists carry. A connection must be registered before anything that needs an adapter, such
 * as GetTableInfo or a save, while Table and MapTableInfo are handed the database and map without
 * one. The cases build the extra tables they need in the fixture's database and read its statement
 * trace where the number of queries matters. The last two tests stand apart and use no fixture.
 */
#include "RecordFixture.h"

#include "data/activerecord/ActiveRecordException.h"
#include "data/activerecord/DatabaseException.h"
#include "data/activerecord/ValidationErrors.h"

#include "StatementFault.h"

using namespace ZRB_ActiveRecord;

namespace {

// Not a record class at all.
class NotARecord : public platform::Object {
    WM_CLASS_INFO(NotARecord, "Data", platform::Object, WM_NO_PROPS)
};

// Holds both sname and name on purpose, so that a column called name has two candidates and the
// prefix rule has to choose between them.
#define VEHICLE_PROPS(P) P(qint64, iID) P(QString, sname) P(QString, name) P(qint64, iid_owner) P(QString, sidx)
// Found through the table tblVehicle or through its own name, depending on which table a test
// creates.
class clsVehicle : public Base {
    WM_CLASS_INFO(clsVehicle, "Data", Base, VEHICLE_PROPS)
};
// Differs from clsVehicle only in the small letter after the prefix, which is enough to change the
// table names tried for it.
class clsvehicle : public Base {
    WM_CLASS_INFO(clsvehicle, "Data", Base, VEHICLE_PROPS)
};
// The bare prefix as a class name: nothing is left to build a table name from.
class cls : public Base {
    WM_CLASS_INFO(cls, "Data", Base, VEHICLE_PROPS)
};

// id has no type prefix here, so the column id finds no property although the names are equal.
#define BARE_PROPS(P) P(qint64, id) P(QString, sname)
class t_bare : public Base {
    WM_CLASS_INFO(t_bare, "Data", Base, BARE_PROPS)
};

class MappingTest : public RecordFixture {};

TEST_F(MappingTest, RegistryFindsTheAdapterUpTheClassChain)
{
    P::Context& ctx = GetContext();
    EXPECT_EQ(&ctx, &GetContext());
    // Asking before any Connect gives null and must not create the dictionary as a side effect,
    // which the next check confirms.
    EXPECT_EQ(ctx.ConnectionAdapter_Get(&t_thing::staticClassInfo()), nullptr);
    EXPECT_FALSE(ctx.HasAdapterDictionary());
    EXPECT_EQ(ctx.ConnectionAdapter_Get(nullptr), nullptr);
    EXPECT_TRUE(ctx.TableInfo_List().empty());

    Connect(db);
    // Connect without a class registers for Base; t_thing_child, two levels below it, reaches the
    // same adapter through its superclasses.
    auto forBase = ctx.ConnectionAdapter_Get(&Base::staticClassInfo());
    ASSERT_NE(forBase, nullptr);
    EXPECT_EQ(ctx.ConnectionAdapter_Get(&t_thing_child::staticClassInfo()), forBase);
    EXPECT_EQ(forBase->Db(), db.get());

    // A second connect replaces the first; a connect for a subclass wins for it.
    Connect(db);
    EXPECT_EQ(ctx.ConnectionAdapter_Count(), 1);
    EXPECT_NE(ctx.ConnectionAdapter_Get(&t_thing::staticClassInfo()), forBase);
    Connect(&t_thing::staticClassInfo(), db);
    EXPECT_EQ(ctx.ConnectionAdapter_Count(), 2);
    EXPECT_EQ(ctx.ConnectionAdapter_Get(&t_thing_child::staticClassInfo()),
              ctx.ConnectionAdapter_Get(&t_thing::staticClassInfo()));
    // Only the entry of the named class goes; the one for Base stays, so the count drops from 2 to
    // 1.
    ctx.ConnectionAdapter_Remove(&t_thing::staticClassInfo());
    EXPECT_EQ(ctx.ConnectionAdapter_Count(), 1);
}

TEST_F(MappingTest, RegistryRefusesClassesOutsideTheRecordTree)
{
    Connect(db);
    try {
        // The class is checked before anything is stored: the count below is still the 1 from the
        // connect above.
        Connect(&NotARecord::staticClassInfo(), db);
        FAIL() << "no exception";
    } catch (const ActiveRecordException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Invalid type. Expected a subclass of ZRB_ActiveRecord.Base"));
    }
    EXPECT_EQ(GetContext().ConnectionAdapter_Count(), 1);
    EXPECT_THROW(GetContext().ConnectionAdapter_Remove(&NotARecord::staticClassInfo()), ActiveRecordException);
    // A missing argument raises a different exception from a class of the wrong kind.
    EXPECT_THROW(Connect(nullptr, db), platform::NilObjectException);
    EXPECT_THROW(Connect(&Base::staticClassInfo(), nullptr), platform::NilObjectException);

    try {
        // The adapter is chosen by the runtime type of the object passed in, and the message names
        // that type with its namespace.
        CreateDatabaseAdapter(std::make_shared<NotARecord>());
        FAIL() << "no exception";
    } catch (const platform::UnsupportedOperationException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unsupported database type: Data.NotARecord"));
    }
    try {
        SQLiteDatabaseAdapter none(nullptr);
        FAIL() << "no exception";
    } catch (const platform::RuntimeException& e) {
        EXPECT_TRUE(e.message().isEmpty());
    }
    try {
        P::ScopedLock lock(nullptr);
        FAIL() << "no exception";
    } catch (const ActiveRecordException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Lock is set to Nil"));
    }
}

TEST_F(MappingTest, ColumnsMapByPrefixRuleAndKeysAreFlagged)
{
    // Five columns, of which the class has prefixed properties for four. ID is in capitals to
    // match iID, and the mapping keeps the column's own spelling.
    exec("create table clsVehicle (ID integer NOT NULL PRIMARY KEY, name varchar, id_owner integer,"
         " idx varchar, added_later varchar)");
    Table(db.get(), QStringLiteral("clsVehicle"), &clsVehicle::staticClassInfo());
    auto info = GetContext().TableInfo_Get(&clsVehicle::staticClassInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->sTableName, QStringLiteral("clsVehicle"));
    EXPECT_EQ(info->sPrimaryKey, QStringLiteral("ID"));
    ASSERT_NE(info->piPrimaryKey, nullptr);
    EXPECT_EQ(info->piPrimaryKey->name, QStringLiteral("iID"));

    struct Expect {
        const char* column;
        const char* property;
        bool primary;
        bool foreign;
        DbType type;
    };
    // The foreign flag follows the column's name, not a declared reference: ID, id_owner and even
    // the text column idx are flagged, name is not. A primary key can therefore carry both flags.
    const Expect expected[] = {
        {"ID", "iID", true, true, DbType::Integer},
        {"name", "sname", false, false, DbType::Text},   // not the unprefixed `name`
        {"id_owner", "iid_owner", false, true, DbType::Integer},
        {"idx", "sidx", false, true, DbType::Text},
    };
    // An assertion, because the loop below indexes aroField by the length of the expected list.
    ASSERT_EQ(info->aroField.size(), std::size(expected));   // added_later has no property
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& f = *info->aroField[i];
        EXPECT_EQ(f.sFieldName, QLatin1String(expected[i].column));
        EXPECT_EQ(f.piFieldProperty->name, QLatin1String(expected[i].property));
        EXPECT_EQ(f.bPrimaryKey, expected[i].primary) << expected[i].column;
        EXPECT_EQ(f.bForeignKey, expected[i].foreign) << expected[i].column;
        EXPECT_TRUE(f.IsKey() == (expected[i].primary || expected[i].foreign));
        EXPECT_EQ(f.enFieldType, expected[i].type) << expected[i].column;
    }

    // A property named exactly like its column holds nothing.
    exec("create table t_bare (id integer NOT NULL PRIMARY KEY, name varchar)");
    // Only name finds its property, sname. The primary key is recorded along with a mapped column,
    // so with id unmapped both key members stay unset although the table declares a key.
    auto bare = MapTableInfo(db.get(), QStringLiteral("t_bare"), &t_bare::staticClassInfo(), {});
    ASSERT_EQ(bare->aroField.size(), 1u);
    EXPECT_TRUE(bare->sPrimaryKey.isEmpty());
    EXPECT_EQ(bare->piPrimaryKey, nullptr);
}

TEST_F(MappingTest, FieldOptionsAndOddTables)
{
    exec("create table t_two (a integer, b integer, PRIMARY KEY (a, b))");
#define TWO_PROPS(P) P(qint64, ia) P(qint64, ib)
    // A local class is enough, since MapTableInfo needs only its class info.
    struct t_two : Base {
        WM_CLASS_INFO(t_two, "Data", Base, TWO_PROPS)
    };
    auto two = MapTableInfo(db.get(), QStringLiteral("t_two"), &t_two::staticClassInfo(), {});
    // The mapping holds a single key name; with a key over a and b the later column replaces the
    // earlier one.
    EXPECT_EQ(two->sPrimaryKey, QStringLiteral("b"));

    // A table that does not exist yields an empty mapping and no exception, unlike a column list
    // that fails to be read.
    auto missing = MapTableInfo(db.get(), QStringLiteral("no_table"), &t_thing::staticClassInfo(), {});
    EXPECT_TRUE(missing->aroField.empty());
    EXPECT_TRUE(missing->sPrimaryKey.isEmpty());
    EXPECT_EQ(missing->sTableName, QStringLiteral("no_table"));

    // The first flag sets the foreign mark and the second leaves the column out. NAME drops the
    // column name, so options are matched without regard to case.
    const std::vector<FieldOpt> options{{QStringLiteral("NAME"), false, true},
                                        {QStringLiteral("id"), true, false},
                                        {QStringLiteral("id"), false, false},
                                        {QStringLiteral("amount"), true, false}};
    auto opt = MapTableInfo(db.get(), QStringLiteral("t_thing"), &t_thing::staticClassInfo(), options);
    QStringList cols;
    for (const auto& f : opt->aroField)
        cols << f->sFieldName;
    EXPECT_FALSE(cols.contains(QStringLiteral("name")));
    // Two options name id, first with true and then with false, and false stands. It also
    // overrides the mark that a name like id gets by itself, while the primary flag comes from the
    // table and is untouched.
    EXPECT_FALSE(opt->aroField[0]->bForeignKey);   // the later option for id decides
    EXPECT_TRUE(opt->aroField[0]->bPrimaryKey);
    // cols was filled in the order of aroField, so a position in one is valid in the other.
    EXPECT_TRUE(opt->aroField[cols.indexOf(QStringLiteral("amount"))]->bForeignKey);

    // A field built by hand starts as no key and as Integer until the mapping fills it in.
    const P::FieldInfo plain(QStringLiteral("x"), nullptr);
    EXPECT_FALSE(plain.IsKey());
    EXPECT_EQ(plain.enFieldType, DbType::Integer);
}

// A column list that cannot be read is no table without columns: the error
// reaches the caller, nothing is kept, and the class is mapped at its first
// use once the list can be read, its saves writing every column.
TEST_F(MappingTest, AColumnListThatCannotBeReadMapsNothing)
{
#define UNREAD_PROPS(P) P(qint64, iid) P(QString, sname)
    struct t_unread : Base {
        WM_CLASS_INFO(t_unread, "Data", Base, UNREAD_PROPS)
    };
    exec("create table t_unread (id integer NOT NULL PRIMARY KEY, name varchar)");
    Connect(db);
    {
        // Aimed at the query that reads the column list. The block ends the fault before the class
        // is used again below.
        testing_support::StatementFault fault(db->handle(), "SELECT name, type, pk FROM pragma_table_info");
        EXPECT_THROW(Table(db.get(), QStringLiteral("t_unread"), &t_unread::staticClassInfo()), DatabaseException);
        EXPECT_EQ(fault.fired(), 1);
    }
    // An empty mapping kept here would be found by the later save, which would then have no
    // columns to write.
    EXPECT_EQ(GetContext().TableInfo_Get(&t_unread::staticClassInfo()), nullptr);

    t_unread t;
    t.sname = QStringLiteral("Bounder");
    // No Table call succeeded, so this save has to find t_unread by the class name and map it
    // first.
    t.Save();
    EXPECT_EQ(GetTableInfo(&t_unread::staticClassInfo())->sPrimaryKey, QStringLiteral("id"));
    platform::RecordSet rs = db->sqlSelect(QStringLiteral("SELECT id, name FROM t_unread"));
    EXPECT_EQ(rs.column(0).toInt64(), t.ID());
    EXPECT_EQ(rs.column(1).toString(), QStringLiteral("Bounder"));
}

TEST_F(MappingTest, TypeCodesGiveColumnKinds)
{
    // Several codes share a kind: 3, 4, 11 and 18 all give Integer, while 19 gives Int64.
    const std::pair<int, DbType> table[] = {
        {3, DbType::Integer}, {2, DbType::SmallInt}, {7, DbType::Double}, {8, DbType::Date},
        {9, DbType::Time},    {10, DbType::Timestamp}, {12, DbType::Boolean}, {14, DbType::Blob},
        {5, DbType::Text},    {19, DbType::Int64},   {6, DbType::Float},   {4, DbType::Integer},
        {11, DbType::Integer}, {18, DbType::Integer}};
    for (const auto& [code, type] : table)
        EXPECT_EQ(DbTypeFromTypeCode(code), type) << code;
}

TEST_F(MappingTest, UnregisteredClassesFindTheirTableOnFirstUse)
{
    // The search for a table needs a connection to ask, so without an adapter it fails at once.
    EXPECT_THROW(GetTableInfo(&clsVehicle::staticClassInfo()), ActiveRecordException);   // no adapter yet
    Connect(db);
    exec("create table tblVehicle (ID integer NOT NULL PRIMARY KEY, name varchar)");
    auto info = GetTableInfo(&clsVehicle::staticClassInfo());
    EXPECT_EQ(info->sTableName, QStringLiteral("tblVehicle"));
    // Emptied so that the second look-up can be shown to come from the registry without touching
    // the database.
    statements.clear();
    EXPECT_EQ(GetTableInfo(&clsVehicle::staticClassInfo()), info);
    EXPECT_TRUE(statements.isEmpty());

    // Lower case after "cls" tries only its own name and "tbl" + it.
    try {
        // SQLite compares table names without regard to case, so trying tblvehicle would find
        // tblVehicle. The failure shows that this name is not tried.
        GetTableInfo(&clsvehicle::staticClassInfo());
        FAIL() << "no exception";
    } catch (const ActiveRecordException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Class does not have a table registered for it: Data.clsvehicle"));
    }
    // A failed search leaves no entry behind.
    EXPECT_EQ(GetContext().TableInfo_Get(&clsvehicle::staticClassInfo()), nullptr);
    auto& a = *GetContext().ConnectionAdapter_Get(&Base::staticClassInfo());
    // There is no letter after the prefix to look at, so this must end in no match.
    EXPECT_TRUE(FindMatchingTable(a, QStringLiteral("cls")).isEmpty());
    // The prefix is read without regard to case; the capital after it is not.
    const std::pair<const char*, const char*> names[] = {
        {"clsVehicle", "tblVehicle"}, {"ClsVehicle", "tblVehicle"}, {"CLSVehicle", "tblVehicle"},
        {"clsvehicle", ""},           {"Clsvehicle", ""},           {"xclsVehicle", ""},
    };
    for (const auto& [name, table] : names)
        EXPECT_EQ(FindMatchingTable(a, QString::fromLatin1(name)), QString::fromLatin1(table)) << name;
    // Look-up by name ignores case, so the empty results above come from the names tried, not from
    // their spelling.
    EXPECT_TRUE(a.HasTable(QStringLiteral("TBLVEHICLE")));
    EXPECT_EQ(GetContext().TableInfo_Get(&Base::staticClassInfo()), nullptr);
}

TEST(DatabaseExceptionTest, MessagesCarryCodeMessageAndStatement)
{
    platform::Database db;
    db.setDatabaseFile(QStringLiteral(":memory:"));
    ASSERT_TRUE(db.createDatabaseFile());
    db.sqlExecute(QStringLiteral("create table t (id integer primary key, n varchar not null)"));
    // sqlExecute reports a refused statement through error() and does not throw; the exceptions
    // below read their code and message from that state.
    db.sqlExecute(QStringLiteral("insert into t (n) values (NULL)"));
    ASSERT_TRUE(db.error());
    // The text goes on a second line indented by three spaces, after the code and the message.
    const DatabaseException withText(&db, QStringLiteral("Commit"));
    EXPECT_EQ(withText.ErrorCode, db.errorCode());
    EXPECT_EQ(withText.ErrorMessage, db.errorMessage());
    EXPECT_EQ(withText.message(),
              QString::number(db.errorCode()) + QStringLiteral(": ") + db.errorMessage() + QStringLiteral("\n   Commit"));
    const DatabaseException noText(&db, QString());
    EXPECT_EQ(noText.message(), QString::number(db.errorCode()) + QStringLiteral(": ") + db.errorMessage());

    // A statement that succeeds resets the error state. The exception then has code 0, and its
    // message leaves out both the code and the words Unknown error.
    db.sqlExecute(QStringLiteral("select 1"));
    const DatabaseException clean(&db, QStringLiteral("x"));
    EXPECT_EQ(clean.ErrorCode, 0);
    EXPECT_EQ(clean.ErrorMessage, QStringLiteral("Unknown error"));
    EXPECT_EQ(clean.message(), QStringLiteral("\n   x"));

    // Built from two texts, the second line is indented by six spaces instead of three, and the
    // code is 0.
    const DatabaseException fromTexts(QStringLiteral("Bad"), QStringLiteral("SELECT 1"));
    EXPECT_EQ(fromTexts.message(), QStringLiteral("Bad\n      SELECT 1"));
    EXPECT_EQ(fromTexts.ErrorCode, 0);
    // The cast selects the constructor that takes a database.
    EXPECT_THROW(DatabaseException(static_cast<const platform::Database*>(nullptr), QString()),
                 platform::NilObjectException);
}

TEST(ValidationErrorsTest, KeepsMessagesInOrder)
{
    ValidationErrors list;
    EXPECT_EQ(list.ErrorCount(), 0);
    list.Append(QStringLiteral("first"));
    list.Append(QStringLiteral("second"));
    // Indexes start at 0, so with two entries 1 is the last and 2, equal to the count, is already
    // out of bounds.
    EXPECT_EQ(list.Error(1), QStringLiteral("second"));
    EXPECT_THROW(list.Error(2), platform::OutOfBoundsException);
    EXPECT_THROW(list.Error(-1), platform::OutOfBoundsException);
    list.Clear();
    EXPECT_EQ(list.ErrorCount(), 0);
}

} // namespace
