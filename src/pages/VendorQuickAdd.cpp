#include "pages/VendorQuickAdd.h"

#include "data/GlobalModule.h"
#include "data/PickLists.h"
#include "data/Transaction.h"
#include "data/VendorRecords.h"
#include "data/modWMRDB.h"
#include "data/records/t_vendor.h"
#include "pages/PageContainer.h"
#include "pages/PageHost.h"
#include "pages/PageTable.h"
#include "platform/Seams.h"

bool VendorAddOther(PageHost* host, const QString& name)
{
    const QString where = QStringLiteral("VendorContainerControl.VendorAddOther");
    // Stored like every other name, without the blanks around it.
    const QString trimmed = name.trimmed();
    // A name of blanks is refused as the Vendors page refuses it, saying why.
    VendorRecords::VendorFields fields;
    fields.name = trimmed;
    if (!VendorRecords::VerityData(fields) || !modWMRDB::DBCkDup(QStringLiteral("t_vendor"), QStringLiteral("name"), trimmed, where)
        || !modWMRDB::DBCkDupTrimmed(QStringLiteral("t_vendor"), trimmed, where))
        return false;
    const bool stored = Data::WriteInTransaction(
        [&] {
            Data::t_vendor vendor;
            vendor.sname = trimmed;
            vendor.Save();
            return true;
        },
        where);
    if (!stored)
        return false;
    GlobalModule::VendorList << trimmed;
    GlobalModule::SortList(GlobalModule::VendorList);
    ++GlobalModule::NumOfVendorRecords;
    if (host) {
        // The Vehicles page offers the new vendor at once; the caller extends
        // its own lists, and the other pages refill theirs when next used.
        if (PageContainer* vehicles = host->BuiltPage(Pages::Vehicles))
            vehicles->PopMenuVendor();
        if (PageContainer* vendors = host->BuiltPage(Pages::Vendors))
            vendors->VendorAdded(trimmed);
        else
            GlobalModule::VendorsAddedUnlisted << trimmed;
    }
    platform::dialogs().msgBox(QStringLiteral("A VENDOR record, '") + trimmed
                               + QStringLiteral("' has been been added to the DataBase with little information.\n\n"
                                                "It should be updated with more information when possible."));
    return true;
}
