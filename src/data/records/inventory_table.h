#pragma once

#include "data/records/ActiveRecordBase.h"

namespace Data {

// One item of the older inventory table. Not registered at open: the
// layer maps it on first use. Its columns categoryID and inventoryID have
// no property.
#define INVENTORY_TABLE_PROPS(P)                                                                            \
    P(bool, balwaysRV) P(bool, baq_date_no) P(bool, bwarranty) P(double, dvalue) P(qint64, iid)             \
    P(QString, saq_date) P(QString, scategory) P(QString, scount) P(QString, sdocref1)                      \
    P(QString, sdocref2) P(QString, sdocref3) P(QString, sdocref4) P(QString, sdocref5)                     \
    P(QString, sdocrefpath1) P(QString, sdocrefpath2) P(QString, sdocrefpath3)                              \
    P(QString, sdocrefpath4) P(QString, sdocrefpath5) P(QString, sitem_name) P(QString, slocation)          \
    P(QString, smake) P(QString, smodel) P(QString, smod_time) P(QString, snote_rtf)                        \
    P(QByteArray, spic) P(QString, sreport0) P(QString, sreport1) P(QString, sreport2)                      \
    P(QString, sreport3) P(QString, sreport4) P(QString, sserial) P(QString, stag)                          \
    P(QString, sversion)

class inventory_table : public ActiveRecordBase {
    WM_CLASS_INFO(inventory_table, "Data", ActiveRecordBase, INVENTORY_TABLE_PROPS)
    WM_RECORD_FINDERS(inventory_table, "inventory_table", "id")
    WM_RECORD_STAMPS(smod_time, sversion)
};

} // namespace Data
