/*
 * Builds the content calculator and keeps its weights and total in step with what is typed. A
 * change in one of the five row inputs runs convert, which writes that row's weight and then calls
 * DoTotal. Fuel takes its own path through tfFuel_TextChange and rbFuel_Action, because its factor
 * depends on the fuel type as well as the unit. DoTotal works from the weight texts on show, not
 * from the quantities, so a weight has to be written before the total is taken. The unit and fuel
 * type are not kept in members; they are read from the buttons at each conversion.
 */
#include "pages/weight/ccFYR.h"

#include "pages/weight/WeightCalc.h"
#include "pages/weight/WeightPanel.h"
#include "platform/widgets/NoLengthLimit.h"
#include "shared/ControlHelpers.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using ContentCalc::Quantity;

// The font comes in by value, so the widget's family and other attributes are kept and only size
// and weight change. Sizes are in pixels, like the fixed geometry the text has to fit.
QFont sized(QFont f, int pixels, bool bold = false)
{
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

} // namespace

ccFYR::ccFYR(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ccFYR1"));
    setFixedSize(429, 263);
    QFrame* frame = MakeWhiteFrame(this, QRect(0, 0, 429, 256));

    // An index of -1 leaves the "index" property off, for labels whose object name is already
    // unique. The labels sharing the name "Label1" are told apart by that property.
    auto label = [&](const QString& name, int index, const QString& text, QRect r, int pixels, bool bold = false) {
        auto* l = new QLabel(text, frame);
        l->setObjectName(name);
        if (index >= 0)
            l->setProperty("index", index);
        l->setFont(sized(l->font(), pixels, bold));
        l->setGeometry(r);
        return l;
    };
    auto input = [&](const char* name, const QString& accessible, int y) {
        auto* f = platform::NoLengthLimit(new QLineEdit(frame));
        f->setObjectName(QLatin1String(name));
        f->setAccessibleName(accessible);
        f->setFont(sized(f->font(), 14, true));
        f->setAlignment(Qt::AlignCenter);
        f->setGeometry(130, y, 80, 21);
        return f;
    };

    // The array runs from top to bottom as on screen, while the index properties do not (0, 1, 5,
    // 4, 3). The setBuddy calls further down go by array position, so a new row must be put in at
    // the same place in both.
    QLabel* names[5] = {
        label(QStringLiteral("Label1"), 0, QStringLiteral("Propane"), QRect(28, 29, 96, 16), 12),
        label(QStringLiteral("Label1"), 1, QStringLiteral("Fresh Water"), QRect(28, 49, 96, 16), 12),
        label(QStringLiteral("Label1"), 5, QStringLiteral("Gray Water"), QRect(28, 69, 96, 16), 12),
        label(QStringLiteral("Label1"), 4, QStringLiteral("Black Water"), QRect(28, 89, 96, 16), 12),
        label(QStringLiteral("Label1"), 3, QStringLiteral("Passengers"), QRect(28, 109, 96, 16), 12),
    };
    gbFuel = new QGroupBox(QStringLiteral("Fuel"), frame);
    gbFuel->setObjectName(QStringLiteral("gbFuel"));
    gbFuel->setFont(sized(gbFuel->font(), 14));
    // 118 wide, so that it ends before the fuel field at 130.
    gbFuel->setGeometry(8, 125, 118, 82);
    const char* fuels[2] = {"Diesel Fuel", "Gasoline"};
    for (int i = 0; i < 2; ++i) {
        rbFuel[i] = new QRadioButton(QLatin1String(fuels[i]), gbFuel);
        rbFuel[i]->setObjectName(QStringLiteral("rbFuel"));
        rbFuel[i]->setProperty("index", i);
        rbFuel[i]->setFont(sized(rbFuel[i]->font(), 14));
        rbFuel[i]->setGeometry(7, 22 + 25 * i, 108, 20);
        // The clicked signal comes from the user's action and not from setChecked, so
        // rbFuel_Action can set both buttons without calling itself again.
        connect(rbFuel[i], &QRadioButton::clicked, this, [this, i] { rbFuel_Action(i); });
    }
    // The two exclude each other; neither is chosen until the page chooses one.
    label(QStringLiteral("Label1"), 2, QStringLiteral("Content calculator"), QRect(68, 8, 271, 20), 14)
        ->setAlignment(Qt::AlignCenter);

    tfFuel = input("tfFuel", QStringLiteral("Fuel"), 146);
    tfPas = input("tfPas", QStringLiteral("Passengers"), 108);
    tfBlack = input("tfBlack", QStringLiteral("Black Water"), 87);
    tfGrey = input("tfGrey", QStringLiteral("Gray Water"), 66);
    tfFresh = input("tfFresh", QStringLiteral("Fresh Water"), 45);
    tfLP = input("tfLP", QStringLiteral("Propane"), 24);
    names[0]->setBuddy(tfLP);
    names[1]->setBuddy(tfFresh);
    names[2]->setBuddy(tfGrey);
    names[3]->setBuddy(tfBlack);
    names[4]->setBuddy(tfPas);

    // Only the vertical position differs between captions. They span 219 to 323, between the
    // inputs, which end at 210, and the weights, which start at 325.
    const QRect captionAt(219, 0, 104, 16);
    laLP = label(QStringLiteral("laLP"), -1, QStringLiteral("@ 4.2lb per gal ="), captionAt.translated(0, 28), 12);
    laFresh = label(QStringLiteral("laFresh"), -1, QStringLiteral("@ 8.3lb per gal ="), captionAt.translated(0, 49), 12);
    laGrey = label(QStringLiteral("laGrey"), -1, QStringLiteral("@ 8.3lb per gal ="), captionAt.translated(0, 70), 12);
    laBlack = label(QStringLiteral("laBlack"), -1, QStringLiteral("@ 8.3lb per gal ="), captionAt.translated(0, 91), 12);
    laPas = label(QStringLiteral("laPas"), -1, QStringLiteral("@ 154lb each  ="), captionAt.translated(0, 112), 12);
    laFuel = label(QStringLiteral("laFuel"), -1, QStringLiteral("@ x per gal ="), captionAt.translated(0, 149), 12);

    const QRect weightAt(325, 0, 96, 20);
    tfLPWt = label(QStringLiteral("tfLPWt"), -1, QString(), weightAt.translated(0, 26), 14, true);
    tfFreshWt = label(QStringLiteral("tfFreshWt"), -1, QString(), weightAt.translated(0, 47), 14, true);
    tfPasWt = label(QStringLiteral("tfPasWt"), -1, QString(), weightAt.translated(0, 110), 14, true);
    tfBlackWt = label(QStringLiteral("tfBlackWt"), -1, QString(), weightAt.translated(0, 89), 14, true);
    tfGrayWt = label(QStringLiteral("tfGrayWt"), -1, QString(), weightAt.translated(0, 68), 14, true);

    cbWt = new QCheckBox(QStringLiteral("Use Kilogram"), frame);
    cbWt->setObjectName(QStringLiteral("cbWt"));
    cbWt->setFont(sized(cbWt->font(), 14));
    cbWt->setGeometry(17, 223, 133, 20);
    tfTotal = platform::NoLengthLimit(new QLineEdit(frame));
    tfTotal->setObjectName(QStringLiteral("tfTotal"));
    tfTotal->setAccessibleName(QStringLiteral("Total"));
    tfTotal->setAlignment(Qt::AlignCenter);
    tfTotal->setGeometry(192, 209, 215, 34);
    // The fuel weight is a read-only line edit, unlike the other five weights: a QLabel has no
    // textChanged signal, and the total hangs on that signal here.
    tfFuelWt = platform::NoLengthLimit(new QLineEdit(frame));
    tfFuelWt->setObjectName(QStringLiteral("tfFuelWt"));
    tfFuelWt->setAccessibleName(QStringLiteral("Fuel weight"));
    tfFuelWt->setReadOnly(true);
    tfFuelWt->setFrame(false);
    tfFuelWt->setFont(sized(tfFuelWt->font(), 14, true));
    tfFuelWt->setGeometry(325, 146, 96, 22);
    // Borderless on the white panel, it reads as part of it.
    GlobalModule::WhiteField(tfFuelWt);

    GlobalModule::setTabChain({rbFuel[0], rbFuel[1], tfFuel, tfPas, tfBlack, tfGrey, tfFresh, tfLP, cbWt, tfTotal,
                               tfFuelWt});

    // The quantity is held as a plain int and cast back to Quantity where it is used. The rows
    // must be filled before the connections below, since convert reads them.
    m_rows[0] = {tfLP, tfLPWt, laLP, int(Quantity::Propane)};
    m_rows[1] = {tfFresh, tfFreshWt, laFresh, int(Quantity::Fresh)};
    m_rows[2] = {tfGrey, tfGrayWt, laGrey, int(Quantity::Gray)};
    m_rows[3] = {tfBlack, tfBlackWt, laBlack, int(Quantity::Black)};
    m_rows[4] = {tfPas, tfPasWt, laPas, int(Quantity::Passengers)};
    // The row number is captured by value, so each connection keeps its own row after the loop has
    // moved on.
    for (int r = 0; r < 5; ++r)
        connect(m_rows[r].input, &QLineEdit::textChanged, this, [this, r] { convert(r); });
    connect(tfFuel, &QLineEdit::textChanged, this, &ccFYR::tfFuel_TextChange);
    connect(tfFuelWt, &QLineEdit::textChanged, this, &ccFYR::DoTotal);
    connect(cbWt, &QCheckBox::clicked, this, &ccFYR::cbWt_Action);
}

bool ccFYR::kilograms() const
{
    return cbWt->isChecked();
}

bool ccFYR::Diesel() const
{
    return rbFuel[0]->isChecked();
}

// This goes through rbFuel_Action, because setChecked alone sends no clicked signal and would
// leave the fuel weight and caption at the old type.
void ccFYR::SetDiesel(bool diesel)
{
    rbFuel_Action(diesel ? 0 : 1);
}

// Takes a row from 0 to 4. The weight label sends no signal of its own, so the total has to be
// asked for here.
void ccFYR::convert(int row)
{
    const Row& r = m_rows[row];
    const bool kg = kilograms();
    r.weight->setText(ContentCalc::WeightText(r.input->text(), ContentCalc::Factor(Quantity(r.quantity), kg), kg));
    DoTotal();
}

void ccFYR::tfFuel_TextChange()
{
    const bool kg = kilograms();
    const bool diesel = Diesel();
    const QString weight = ContentCalc::WeightText(tfFuel->text(), ContentCalc::FuelFactor(diesel, kg), kg);
    if (tfFuelWt->text() != weight)
        tfFuelWt->setText(weight);   // its change runs the total
    laFuel->setText(ContentCalc::FuelCaption(diesel, kg, false));
    // When the weight text changed, its signal has already run the total. This call covers the
    // other case, where the text came out the same but the total may still need the new unit.
    DoTotal();
}

// Index 0 is diesel and any other value gasoline. The order of the two setChecked calls does not
// matter: Qt ignores unchecking the chosen button of an exclusive group, and checking the other
// one clears it.
void ccFYR::rbFuel_Action(int index)
{
    const bool diesel = index == 0;
    rbFuel[0]->setChecked(diesel);
    rbFuel[1]->setChecked(!diesel);
    const bool kg = kilograms();
    const QString weight = ContentCalc::WeightText(tfFuel->text(), ContentCalc::FuelFactor(diesel, kg), kg);
    // The total follows through the fuel weight's change only.
    if (tfFuelWt->text() != weight)
        tfFuelWt->setText(weight);
    laFuel->setText(ContentCalc::FuelCaption(diesel, kg, true));
}

void ccFYR::cbWt_Action()
{
    const bool kg = kilograms();
    for (const Row& r : m_rows)
        r.caption->setText(ContentCalc::QuantityCaption(Quantity(r.quantity), kg));
    // The numbers stay as typed and are read in the new unit.
    for (int row : {0, 4, 3, 2, 1})
        convert(row);
    // Fuel comes last. The totals written during the loop still include a fuel weight in the old
    // unit; only after this call do all six weights share the new one.
    tfFuel_TextChange();
}

// Text typed into tfTotal lasts only until the next call, which overwrites it.
void ccFYR::DoTotal()
{
    const bool kg = kilograms();
    tfTotal->setText(ContentCalc::TotalText(
        {tfBlackWt->text(), tfFreshWt->text(), tfFuelWt->text(), tfGrayWt->text(), tfLPWt->text(), tfPasWt->text()},
        kg));
}

void ccFYR::Clear()
{
    // Emptying what is empty already changes nothing, the total included.
    bool changed = !tfFuel->text().isEmpty() || !tfFuelWt->text().isEmpty();
    for (const Row& r : m_rows) {
        // This must be read before the two clears below, which would make every field look empty
        // already.
        changed = changed || !r.input->text().isEmpty() || !r.weight->text().isEmpty();
        // Clearing a filled input runs convert through its signal, and that writes the weight
        // label again. The weight is therefore cleared second, so it ends up empty whatever
        // convert put there.
        r.input->clear();
        r.weight->clear();
    }
    // The same order holds for fuel: tfFuel_TextChange writes tfFuelWt, so the weight is emptied
    // after the quantity.
    tfFuel->clear();
    tfFuelWt->clear();
    // The weight labels were cleared without a signal, so the last total may predate that.
    if (changed)
        DoTotal();
}
