#pragma once

// The read-only pane that shows what the service records have cost one
// vehicle, vendor or component: labor, parts, shop, tax and discount, and
// their total. The host page writes the money texts into the fields; the
// pane keeps the total in step with the five amounts.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

class CostContainerControl : public QWidget {
public:
    explicit CostContainerControl(QWidget* parent = nullptr);

    // Empties all six fields, the total last.
    void ClearAll();
    // A record's whole block in one call: the total and its "_labor",
    // "_parts", "_shop", "_tax" and "_disc" rows of `name`, each read by
    // `read` (a page's own reader of its counter table), the total first.
    void ShowCosts(const QString& name, const std::function<QString(const QString&)>& read);
    // The same with `read` given the record's name and the row's suffix
    // apart (empty for the total).
    void ShowCostShares(const QString& name, const std::function<QString(const QString&, const QString&)>& read);

    // Each recomputes the total from the five amount fields.
    void DiscountField_TextChange();
    void TaxCostField_TextChange();
    void ShopCostField_TextChange();
    void PartsCostField_TextChange();
    void LaborCostField_TextChange();

    QLabel* HeadingLabel = nullptr;
    QLabel* LaborLabel = nullptr;
    QLineEdit* LaborCostField = nullptr;
    QLabel* PartsLabel = nullptr;
    QLineEdit* PartsCostField = nullptr;
    QLabel* ShopLabel = nullptr;
    QLineEdit* ShopCostField = nullptr;
    QLabel* TaxLabel = nullptr;
    QLineEdit* TaxCostField = nullptr;
    QLabel* DiscountLabel = nullptr;
    QLineEdit* DiscountField = nullptr;
    QLabel* TotalLabel = nullptr;
    QLineEdit* TotalCostField = nullptr;

private:
    void recomputeTotal();
};
