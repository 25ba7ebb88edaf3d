#include "data/GlobalModule.h"

#include "data/schema/PrepareDB.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

namespace GlobalModule {

QString PathFilePath;
qint64 PathFileSize = 0;
QStringList arspc;
qint64 arspcCnt = 0;
std::unique_ptr<PrepareDB> gPrepareDB;

bool DoesTableExist(platform::Database* db, const QString& name)
{
    if (!db)
        throw platform::NilObjectException(QStringLiteral("no database connection"));
    platform::RecordSet tables = db->tableSchema();
    if (db->error())
        return false;
    for (; !tables.eof(); tables.moveNext()) {
        if (tables.field(QStringLiteral("TableName")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList BuildUSList()
{
    return QStringList{
        QStringLiteral("AL"), QStringLiteral("AK"), QStringLiteral("AZ"), QStringLiteral("AR"), QStringLiteral("CA"),
        QStringLiteral("CO"), QStringLiteral("CT"), QStringLiteral("DE"), QStringLiteral("FL"), QStringLiteral("GA"),
        QStringLiteral("HI"), QStringLiteral("ID"), QStringLiteral("IL"), QStringLiteral("IN"), QStringLiteral("IA"),
        QStringLiteral("KS"), QStringLiteral("KY"), QStringLiteral("LA"), QStringLiteral("ME"), QStringLiteral("MD"),
        QStringLiteral("MA"), QStringLiteral("MI"), QStringLiteral("MN"), QStringLiteral("MS"), QStringLiteral("MO"),
        QStringLiteral("MT"), QStringLiteral("NE"), QStringLiteral("NV"), QStringLiteral("NH"), QStringLiteral("NJ"),
        QStringLiteral("NM"), QStringLiteral("NY"), QStringLiteral("NC"), QStringLiteral("ND"), QStringLiteral("OH"),
        QStringLiteral("OK"), QStringLiteral("OR"), QStringLiteral("PA"), QStringLiteral("RI"), QStringLiteral("SC"),
        QStringLiteral("SD"), QStringLiteral("TN"), QStringLiteral("TX"), QStringLiteral("UT"), QStringLiteral("VT"),
        QStringLiteral("VA"), QStringLiteral("WA"), QStringLiteral("WV"), QStringLiteral("WI"), QStringLiteral("WY"),
    };
}

QStringList BuildCAList()
{
    return QStringList{
        QStringLiteral("AB"), QStringLiteral("BC"), QStringLiteral("MB"), QStringLiteral("NB"), QStringLiteral("NL"),
        QStringLiteral("NT"), QStringLiteral("NS"), QStringLiteral("NU"), QStringLiteral("ON"), QStringLiteral("PE"),
        QStringLiteral("QC"), QStringLiteral("SK"), QStringLiteral("YT"),
    };
}

QString BuildString_Array(const QStringList& list, qint64 count)
{
    const qint64 n = qBound<qint64>(0, count, list.size());
    return list.mid(0, static_cast<qsizetype>(n)).join(QLatin1Char('*'));
}

void ResetState()
{
    PathFilePath.clear();
    PathFileSize = 0;
    arspc.clear();
    arspcCnt = 0;
    gPrepareDB.reset();
}

} // namespace GlobalModule
