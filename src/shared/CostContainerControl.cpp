/*
 * Lays out a heading and six captioned, read-only amount fields, and keeps the last one equal to
 * the sum of the others less the discount. Data comes in as text: the host sets a field or passes
 * a reader to ShowCosts or ShowCostShares. A changed text in one of the five amounts then fires
 * textChanged, which runs that field's handler and recomputeTotal. The total field has no handler
 * of its own, so writing it starts no further round.
 */
#include "shared/CostContainerControl.h"

#include "data/GlobalModule.h"
#include "data/TextHelpers.h"
#include "platform/NumberFormat.h"
#include "platform/widgets/Anchors.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/WindowFonts.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kWidth = 196;
// The heading and six rows fill this exactly: 16 + 6 * 22 = 148. Another row needs a greater
// height.
constexpr int kHeight = 148;
constexpr int kHeadingHeight = 16;
constexpr int kRowHeight = 22;
constexpr int kFieldWidth = 120;
// Fields start at 196 - 120 = 76, which leaves the captions 76 - 4 = 72 pixels.
constexpr int kFieldLeft = kWidth - kFieldWidth;
constexpr int kCaptionGap = 4;

void makeBold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

CostContainerControl::CostContainerControl(QWidget* parent)
    : QWidget(parent)
{
    resize(kWidth, kHeight);
    setAutoFillBackground(false);   // the host shows through
    auto* anchors = new platform::Anchors(this, QSize(kWidth, kHeight));

    HeadingLabel = new QLabel(QStringLiteral("Service Costs"), this);
    HeadingLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    makeBold(HeadingLabel);
    anchors->Place(HeadingLabel, 0, 0, kWidth, kHeadingHeight);

    int row = 0;
    // Builds one caption and field pair and stores both in the members passed by reference. The
    // order of the calls decides the place from top to bottom: row 0 starts at 16, row 1 at 38,
    // and row 5 at 126.
    auto addRow = [&](const QString& caption, const QString& tip, QLabel*& label, QLineEdit*& field) {
        const int top = kHeadingHeight + row * kRowHeight;
        label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GlobalModule::SetPixelSize(label, 10);
        anchors->Place(label, 0, top, kFieldLeft - kCaptionGap, kRowHeight);
        field = platform::NoLengthLimit(new QLineEdit(this));
        // Read-only and without focus, the field takes no typing and is skipped by Tab; setText
        // from code still works and still emits textChanged.
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAlignment(Qt::AlignRight);
        field->setToolTip(tip);
        // Screen readers name each amount by its caption.
        field->setAccessibleName(caption == QLatin1String("Total") ? QStringLiteral("Total Service Cost")
                                                                  : caption + QStringLiteral(" Service Cost"));
        label->setBuddy(field);
        anchors->Place(field, kFieldLeft, top, kFieldWidth, kRowHeight);
        ++row;
    };
    addRow(QStringLiteral("Labor"), QStringLiteral("Total Labor Cost, from Service records."), LaborLabel,
           LaborCostField);
    addRow(QStringLiteral("Parts"), QStringLiteral("Total Parts Cost, from Service records."), PartsLabel,
           PartsCostField);
    addRow(QStringLiteral("Shop"), QStringLiteral("Total Shop Cost, from Service records."), ShopLabel,
           ShopCostField);
    addRow(QStringLiteral("Tax"), QStringLiteral("Total Tax Cost, from Service records."), TaxLabel, TaxCostField);
    addRow(QStringLiteral("Discount"), QString(), DiscountLabel, DiscountField);
    addRow(QStringLiteral("Total"), QStringLiteral("Total Cost, from Service records."), TotalLabel, TotalCostField);
    makeBold(DiscountField);
    makeBold(TotalLabel);
    makeBold(TotalCostField);

    // Connected only after all six fields exist, because any of these handlers reads five of them
    // and writes the sixth. The signal has to be textChanged: textEdited is not emitted for texts
    // set by code, which is how the amounts arrive.
    connect(LaborCostField, &QLineEdit::textChanged, this, &CostContainerControl::LaborCostField_TextChange);
    connect(PartsCostField, &QLineEdit::textChanged, this, &CostContainerControl::PartsCostField_TextChange);
    connect(ShopCostField, &QLineEdit::textChanged, this, &CostContainerControl::ShopCostField_TextChange);
    connect(TaxCostField, &QLineEdit::textChanged, this, &CostContainerControl::TaxCostField_TextChange);
    connect(DiscountField, &QLineEdit::textChanged, this, &CostContainerControl::DiscountField_TextChange);
}

void CostContainerControl::ClearAll()
{
    // The total has to come last: emptying an amount that held text recomputes the total and
    // writes a formatted figure back into it.
    for (QLineEdit* f : {LaborCostField, PartsCostField, ShopCostField, TaxCostField, DiscountField, TotalCostField})
        f->clear();
}

void CostContainerControl::DiscountField_TextChange()
{
    recomputeTotal();
}

void CostContainerControl::TaxCostField_TextChange()
{
    recomputeTotal();
}

void CostContainerControl::ShopCostField_TextChange()
{
    recomputeTotal();
}

void CostContainerControl::PartsCostField_TextChange()
{
    recomputeTotal();
}

void CostContainerControl::LaborCostField_TextChange()
{
    recomputeTotal();
}

void CostContainerControl::recomputeTotal()
{
    // Whatever the host wrote, read in full (a sum past a money field's
    // bound included); text with no amount counts 0.
    auto amount = [](const QLineEdit* f) { return GlobalModule::KillDSCM(f->text().trimmed()); };
    // The discount is held as a positive amount and taken off: labor 100, parts 50, shop 20, tax
    // 10 and discount 30 give 150.
    const double total = amount(LaborCostField) + amount(PartsCostField) + amount(ShopCostField)
        + amount(TaxCostField) - amount(DiscountField);
    TotalCostField->setText(platform::FormatNumber(total, GlobalModule::gDolMask3));
}

void CostContainerControl::ShowCosts(const QString& name, const std::function<QString(const QString&)>& read)
{
    // Joins the two parts for readers that look a row up by its full name: "Truck" and "_labor"
    // are read as "Truck_labor", and the total as plain "Truck". Capturing the reader by reference
    // is enough, as it is used only during this call.
    ShowCostShares(name, [&read](const QString& record, const QString& share) { return read(record + share); });
}

void CostContainerControl::ShowCostShares(const QString& name,
                                          const std::function<QString(const QString&, const QString&)>& read)
{
    // The stored total first: the five shares that follow sum it again, so
    // the total shown always agrees with the amounts above it.
    TotalCostField->setText(read(name, QString()));
    // Fields and suffixes are paired by index, so both lists must keep the same order.
    QLineEdit* fields[] = {LaborCostField, PartsCostField, ShopCostField, TaxCostField, DiscountField};
    const char* const suffixes[] = {"_labor", "_parts", "_shop", "_tax", "_disc"};
    // While this runs, the total mixes new amounts with those of the record shown before; it is
    // right only once the discount, the last one, is written.
    for (int i = 0; i < 5; ++i)
        fields[i]->setText(read(name, QLatin1String(suffixes[i])));
}
