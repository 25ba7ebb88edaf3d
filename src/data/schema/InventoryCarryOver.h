#pragma once

// Older documents keep their inventory in inventory_table, which the upgrades
// fill and the Inventory page never reads. Once, right after the item table
// exists, every row of it is copied into t_inventory_item, and the copy is
// recorded in t_app_control so that it never runs again.

#include <QString>

namespace platform {
class Database;
}

namespace DatabaseSchema {

// The key in t_app_control that records the copy.
inline const QString kInventoryCopiedKey = QStringLiteral("inventory_table copied");

// Copies the older items by column name (categoryID, inventoryID and the row
// id left behind; the picture stored as PNG bytes, a picture that cannot be
// read left out and logged). A name the item table holds already keeps that
// item; the older row is logged. All in one transaction: a failure is shown
// in the database error box, undone, and tried again at the next start.
// Nothing happens without inventory_table or once the copy is recorded.
void CopyLegacyInventory(platform::Database& db);

} // namespace DatabaseSchema
