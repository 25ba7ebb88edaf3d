/*
 * Runs a caller's write steps between the begin and commit of one transaction and reduces every
 * normal outcome to a bool. A step that answers false ends the work with no message from here.
 */
#include "pages/RecordWrite.h"

#include "data/GlobalModule.h"
#include "data/Transaction.h"
#include "data/activerecord/DatabaseException.h"
#include "platform/Exceptions.h"
#include "platform/Seams.h"

namespace RecordWrite {

bool InTransaction(const std::function<bool()>& write, const QString& where)
{
    try {
        Data::Transaction tx;
        if (!tx.begun()) {
            tx.ShowError(where);
            return false;
        }
        if (!write())
            return false;
        if (!tx.commit()) {
            tx.ShowError(where);
            return false;
        }
        return true;
    } catch (const ZRB_ActiveRecord::DatabaseException& e) {
        // The guard lives inside the try block, so it is already destroyed when this box opens.
        platform::dialogs().msgBox(QStringLiteral("Database Error: ") + QString::number(e.ErrorCode)
                                   + QStringLiteral("\n\n") + e.ErrorMessage + QStringLiteral("\n") + where
                                   + QStringLiteral("\n\n") + GlobalModule::dbshellpath);
    } catch (const platform::RuntimeException& e) {
        platform::dialogs().msgBox(e.message() + QStringLiteral("\n") + where);
    }
    return false;
}

} // namespace RecordWrite
