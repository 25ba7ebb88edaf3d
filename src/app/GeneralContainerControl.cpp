/*
 * Shows the general settings page and writes accepted changes back at once. The unit words, the
 * currency symbol and three of the options live in GlobalModule's variables and are stored by
 * PrefTableSave(); the two update options go through Preferences instead. The constructor builds
 * and connects the controls, then calls Event_Open(), which fills the update group. SetUp() fills
 * the rest from the GlobalModule values, so these must be loaded before it runs. A changed unit
 * word goes through WordingTexts() and WordsSetUp(), which relabel the fuel pages of the main
 * window.
 */
#include "app/GeneralContainerControl.h"

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/Preferences.h"
#include "app/PreferencesWindow.h"
#include "app/Updater.h"
#include "data/GlobalModule.h"
#include "data/PrefStore.h"
#include "pages/PageContainer.h"
#include "platform/Seams.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/NoLengthLimit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, QRect frame)
{
    auto* b = new QCheckBox(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(frame);
    return b;
}

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, QRect frame)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(frame);
    return b;
}

// Sets a control's state without running its handler.
template <class Control, class Set>
void quietly(Control* c, Set set)
{
    // blockSignals() returns the earlier state, and that is put back rather than false, so a
    // control that was already blocked stays blocked.
    const bool was = c->blockSignals(true);
    set();
    c->blockSignals(was);
}

// Does nothing when the page has no label of that name. findChild() searches nested children too,
// so the label may sit inside a group box.
void setLabel(QWidget* page, const char* name, const QString& text)
{
    if (QLabel* l = page->findChild<QLabel*>(QLatin1String(name)))
        l->setText(text);
}

// The symbol in use: none stored means "$", as the money masks have it.
QString storedSymbol()
{
    return GlobalModule::prefcurrencysysmbol.isEmpty() ? QStringLiteral("$") : GlobalModule::prefcurrencysysmbol;
}

} // namespace

GeneralContainerControl::GeneralContainerControl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GeneralContainer"));
    setFixedWidth(664);
    setMinimumHeight(270);

    PrefBGFuel = new QGroupBox(QStringLiteral("Fuel Units"), this);
    PrefBGFuel->setObjectName(QStringLiteral("PrefBGFuel"));
    PrefBGFuel->setGeometry(20, 20, 184, 92);
    RBPrefFuel[0] = radio(PrefBGFuel, "RBPrefFuel0", QStringLiteral("Gallons"), {20, 28, 100, 20});
    RBPrefFuel[1] = radio(PrefBGFuel, "RBPrefFuel1", QStringLiteral("Liters"), {20, 53, 100, 20});
    PrefGBdis = new QGroupBox(QStringLiteral("Distance Units"), this);
    PrefGBdis->setObjectName(QStringLiteral("PrefGBdis"));
    PrefGBdis->setGeometry(216, 20, 184, 92);
    RBPrefDis[0] = radio(PrefGBdis, "RBPrefDis0", QStringLiteral("Miles"), {12, 28, 100, 20});
    RBPrefDis[1] = radio(PrefGBdis, "RBPrefDis1", QStringLiteral("Kilometers"), {12, 53, 100, 20});
    m_fuel = new QButtonGroup(this);
    m_distance = new QButtonGroup(this);
    // These ids are what idClicked hands to the two radio handlers, which take 0 as Gallon or
    // Mile, so they must follow the order of the arrays.
    for (int i = 0; i < 2; ++i) {
        m_fuel->addButton(RBPrefFuel[i], i);
        m_distance->addButton(RBPrefDis[i], i);
    }

    Label3 = new QLabel(QStringLiteral("Currency Symbol:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(412, 22, 121, 20);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The starting "$" is set before textChanged is connected, so building the page neither checks
    // nor stores it. Longer input can be typed and is refused with a message in
    // tfCurrencySymbol_TextChange().
    tfCurrencySymbol = platform::NoLengthLimit(new QLineEdit(QStringLiteral("$"), this));
    tfCurrencySymbol->setObjectName(QStringLiteral("tfCurrencySymbol"));
    tfCurrencySymbol->setGeometry(546, 20, 39, 22);
    tfCurrencySymbol->setAlignment(Qt::AlignCenter);
    QFont bold = tfCurrencySymbol->font();
    bold.setBold(true);
    tfCurrencySymbol->setFont(bold);
    Label3->setBuddy(tfCurrencySymbol);
    tfCurrencySymbol->setAccessibleName(QStringLiteral("Currency Symbol"));
    laCurErr = new QLabel(this);
    laCurErr->setObjectName(QStringLiteral("laCurErr"));
    laCurErr->setGeometry(428, 46, 216, 31);
    laCurErr->setAlignment(Qt::AlignCenter);
    laCurErr->setWordWrap(true);
    laCurErr->setFont(bold);
    laCurErr->setTextFormat(Qt::PlainText);   // it repeats what was typed

    cbDocRefReq = checkBox(this, "cbDocRefReq", QStringLiteral("Require Service - Document Reference"),
                           {20, 146, 271, 20});
    cbPartMisVen = checkBox(this, "cbPartMisVen", QStringLiteral("Ignore Component - Missing Vendor"),
                            {20, 178, 484, 25});
    cbSaveDbBu = checkBox(this, "cbSaveDbBu", QStringLiteral("Backup Database When Quitting"), {20, 215, 309, 20});

    UpdateGroupBox = new QGroupBox(QStringLiteral("Software Updates"), this);
    UpdateGroupBox->setObjectName(QStringLiteral("UpdateGroupBox"));
    UpdateGroupBox->setGeometry(20, 285, 624, 100);
    LaunchCheckBox = checkBox(UpdateGroupBox, "LaunchCheckBox", QStringLiteral("Check for updates on launch"),
                              {20, 36, 289, 20});
    BetaCheckBox = checkBox(UpdateGroupBox, "BetaCheckBox", QStringLiteral("Include beta versions"),
                            {20, 68, 289, 20});
    CurrentVersionLabel = new QLabel(QStringLiteral("Installed version: "), UpdateGroupBox);
    CurrentVersionLabel->setObjectName(QStringLiteral("CurrentVersionLabel"));
    CurrentVersionLabel->setGeometry(178, 68, 302, 20);
    CurrentVersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    CheckNowButton = new QPushButton(QStringLiteral("Check Now"), UpdateGroupBox);
    CheckNowButton->setObjectName(QStringLiteral("CheckNowButton"));
    CheckNowButton->setGeometry(499, 68, 105, 20);
    // In a QDialog, an auto-default button could be pressed by Enter typed in another field.
    CheckNowButton->setAutoDefault(false);

    // The calls form a chain, each starting with the control the one before ended on; a control
    // put in between needs both of its neighbours linked to it.
    setTabOrder(RBPrefFuel[0], RBPrefDis[0]);
    setTabOrder(RBPrefDis[0], tfCurrencySymbol);
    setTabOrder(tfCurrencySymbol, cbDocRefReq);
    setTabOrder(cbDocRefReq, cbPartMisVen);
    setTabOrder(cbPartMisVen, cbSaveDbBu);
    setTabOrder(cbSaveDbBu, LaunchCheckBox);
    setTabOrder(LaunchCheckBox, BetaCheckBox);
    setTabOrder(BetaCheckBox, CheckNowButton);

    // idClicked comes only from a click, not from setChecked(), which is why SetUp() calls the
    // radio handlers itself. textChanged and toggled also follow changes made by code, so those
    // controls are filled through quietly().
    connect(m_fuel, &QButtonGroup::idClicked, this, &GeneralContainerControl::RBPrefFuel_Action);
    connect(m_distance, &QButtonGroup::idClicked, this, &GeneralContainerControl::RBPrefDis_Action);
    connect(tfCurrencySymbol, &QLineEdit::textChanged, this, &GeneralContainerControl::tfCurrencySymbol_TextChange);
    connect(cbDocRefReq, &QCheckBox::toggled, this, [this] { option(cbDocRefReq, GlobalModule::PrefServDocRefReq); });
    connect(cbPartMisVen, &QCheckBox::toggled, this,
            [this] { option(cbPartMisVen, GlobalModule::PrefPartVendorIgnor); });
    connect(cbSaveDbBu, &QCheckBox::toggled, this, [this] { option(cbSaveDbBu, GlobalModule::PrefSaveDbBu); });
    connect(LaunchCheckBox, &QCheckBox::toggled, this, &GeneralContainerControl::LaunchCheckBox_Action);
    connect(BetaCheckBox, &QCheckBox::toggled, this, &GeneralContainerControl::BetaCheckBox_Action);
    connect(CheckNowButton, &QPushButton::clicked, this, &GeneralContainerControl::CheckNowButton_Action);

    Event_Open();
}

void GeneralContainerControl::Event_Open()
{
    // The update group is for beta builds only: in others the beta box is left unfilled and the
    // whole group is hidden. With the present constants the label reads "Installed version: 4.0.0
    // Beta (build 1792)".
    const bool beta = App::StageCode == 2;
    quietly(LaunchCheckBox, [&] { LaunchCheckBox->setChecked(Preferences::Value(Preferences::Key::CheckForUpdates)); });
    // A missing key is shown ticked, though the check takes it as false.
    if (beta)
        quietly(BetaCheckBox, [&] {
            BetaCheckBox->setChecked(Preferences::BoolValue(QLatin1String(Preferences::Key::CheckForBetas.name), true));
        });
    QString version = QStringLiteral("Installed version: ") + App::ShortVersion();
    if (beta)
        version += QStringLiteral(" Beta (build ") + QString::number(App::NonReleaseVersion) + QLatin1Char(')');
    CurrentVersionLabel->setText(version);
    if (!beta)
        UpdateGroupBox->hide();
}

void GeneralContainerControl::SetUp()
{
    using namespace GlobalModule;
    // Relabels the pages with the stored words first, because the radio handlers below return
    // early when the word has not changed and would then leave the labels alone.
    WordsSetUp();
    quietly(cbPartMisVen, [&] { cbPartMisVen->setChecked(PrefPartVendorIgnor); });
    quietly(cbDocRefReq, [&] { cbDocRefReq->setChecked(PrefServDocRefReq); });
    quietly(cbSaveDbBu, [&] { cbSaveDbBu->setChecked(PrefSaveDbBu); });
    // Chosen as the user would choose them: a stored word that is neither of
    // a group's two becomes the one shown.
    const int distance = prefUnitDis == QLatin1String("Mile") ? 0 : 1;
    RBPrefDis[distance]->setChecked(true);
    RBPrefDis_Action(distance);
    const int fuel = PrefUnitFuel == QLatin1String("Gallon") ? 0 : 1;
    RBPrefFuel[fuel]->setChecked(true);
    RBPrefFuel_Action(fuel);
    // The list must be filled before the text is checked below, or every symbol would be refused
    // as not valid.
    builtarCurencySym();
    // Set quietly and then checked by hand: setText() emits nothing when the text stays the same,
    // as with "$" over the starting "$", and would run the handler by itself when it differs.
    quietly(tfCurrencySymbol, [&] { tfCurrencySymbol->setText(storedSymbol()); });
    tfCurrencySymbol_TextChange();
    if (App::StageCode != 2) {
        setFixedHeight(270);
        if (PreferencesWindow* w = PreferencesWindow::Current())
            w->setFixedHeight(w->height() - (405 - 270));
    } else {
        // The update group starts at 285 and is 100 high, so it ends at 385 and fits in 405;
        // without it 270 is enough.
        setFixedHeight(405);
    }
}

// Cleared first, so that a repeated SetUp() does not add the symbols twice. Each entry is a single
// 16-bit QChar.
void GeneralContainerControl::builtarCurencySym()
{
    GlobalModule::arCurrencySym.clear();
    for (const QChar c : GlobalModule::OfferedCurrencySymbols())
        GlobalModule::arCurrencySym << QString(c);
}

// WordsSetUp() picks these texts by position, so an entry added or removed in the middle shifts
// every later label and heading. "Gallon" and "Mile" give "Cost per Gallon" at 0, "Gallons" at 2
// and "Fuel MPG" at 6.
QStringList GeneralContainerControl::WordingTexts(const QString& fuel, const QString& distance)
{
    // First letter of the distance, "P", first letter of the fuel: "Mile" and "Gallon" give "MPG",
    // "Kilometer" and "Liter" give "KPL".
    const QString a = distance.left(1) + QLatin1Char('P') + fuel.left(1);
    const QString costPerFuel = QStringLiteral("Cost per Fuel ") + fuel;
    return {
        QStringLiteral("Cost per ") + fuel,
        fuel,
        fuel + QLatin1Char('s'),
        costPerFuel,
        costPerFuel,
        QStringLiteral("Fuel ") + fuel + QLatin1Char('s'),
        QStringLiteral("Fuel ") + a,
        QStringLiteral("Total Fuel ") + fuel,
        QStringLiteral("Overall Fuel ") + a,
        QStringLiteral("Cost per Fuel ") + distance,
        fuel + QStringLiteral("s Per Hour"),
        fuel + QStringLiteral("s  Used"),
        fuel + QLatin1Char('s'),
        QStringLiteral("APU ") + fuel + QLatin1Char('s'),
        QStringLiteral("DEF ") + fuel + QLatin1Char('s'),
        a,
    };
}

void GeneralContainerControl::WordsSetUp()
{
    // App sets its window pointer only after the MainWindow constructor has returned, so a call
    // made during that construction ends here without relabelling anything.
    MainWindow* window = App::instance().Window();
    if (!window)
        return;
    const QStringList t = WordingTexts(GlobalModule::PrefUnitFuel, GlobalModule::prefUnitDis);
    // The pages are found by their controls' names, so a page not yet built is left alone.
    if (QWidget* lp = window->LPFuelContainer()) {
        setLabel(lp, "laLPcostPG", t.at(0));
        setLabel(lp, "laLPwordgal", t.at(1));
        if (auto* list = lp->findChild<platform::ListBox*>(QStringLiteral("LBLP")); list && list->ColumnCount() > 3)
            list->SetHeading(3, t.at(2));
    }
    if (QWidget* fuel = window->FuelContainer()) {
        setLabel(fuel, "laFuelWdGal", t.at(3));
        // The third label copies what the first one now shows, so entry 4 of the list is not read
        // here.
        if (QLabel* l = fuel->findChild<QLabel*>(QStringLiteral("laFuelWdGal")))
            setLabel(fuel, "laFuelWdGal3", l->text());
        setLabel(fuel, "laFuelWdGal2", t.at(5));
        setLabel(fuel, "laFuelWdGal42", t.at(6));
        setLabel(fuel, "lafuelwd", t.at(7));
        setLabel(fuel, "laFuelwd5", t.at(8));
        setLabel(fuel, "laFuelwd6", t.at(9));
        setLabel(fuel, "laFuelwd7", t.at(10));
        setLabel(fuel, "laFuelwd8", t.at(11));
        if (auto* list = fuel->findChild<platform::ListBox*>(QStringLiteral("LBFuel"))) {
            // Pairs of column and text position: with gallons and miles, column 2 gets "Gallons",
            // 9 "APU Gallons", 13 "DEF Gallons" and 7 "MPG".
            const std::pair<int, int> headings[] = {{2, 12}, {9, 13}, {13, 14}, {7, 15}};
            for (const auto& [column, text] : headings)
                if (column < list->ColumnCount())   // no column 13 after the list's own layout
                    list->SetHeading(column, t.at(text));
        }
    }
}

// Index 0 means gallons, any other index liters. Choosing the unit already in use ends before the
// message and the save.
void GeneralContainerControl::RBPrefFuel_Action(int index)
{
    const QString word = index == 0 ? QStringLiteral("Gallon") : QStringLiteral("Liter");
    if (GlobalModule::PrefUnitFuel == word)
        return;
    // App sets gStartDone once the main window has been opened, so a stored word corrected by
    // SetUp() during the start brings up no message.
    if (GlobalModule::gStartDone)
        platform::dialogs().msgBox(QStringLiteral("This action only changes the wording, no conversion takes place."));
    // PrefTableSave() takes no arguments, so the new word has to be in the variable before the
    // call.
    GlobalModule::PrefUnitFuel = word;
    // A word that was not stored does not relabel the pages.
    if (!GlobalModule::PrefTableSave())
        return;
    WordsSetUp();
}

// Works as RBPrefFuel_Action() does, for the distance. SetUp() compares with the same spelling
// "Mile", and WordingTexts() uses its first letter, so the words here must change together with
// both.
void GeneralContainerControl::RBPrefDis_Action(int index)
{
    const QString word = index == 0 ? QStringLiteral("Mile") : QStringLiteral("Kilometer");
    if (GlobalModule::prefUnitDis == word)
        return;
    if (GlobalModule::gStartDone)
        platform::dialogs().msgBox(QStringLiteral("This action only changes the wording, no conversion takes place."));
    GlobalModule::prefUnitDis = word;
    // A word that was not stored does not relabel the pages.
    if (!GlobalModule::PrefTableSave())
        return;
    WordsSetUp();
}

// Runs at each edit of the field and once from SetUp(). A text is stored only when it is one
// character, is in arCurrencySym and is not already in full use; a refused text leaves the stored
// symbol as it was.
void GeneralContainerControl::tfCurrencySymbol_TextChange()
{
    const QString text = tfCurrencySymbol->text();
    // Characters as a person sees them: "€" is one, so is a symbol beyond 16 bits.
    if (text.toUcs4().size() != 1) {
        // An empty field has size 0 and ends here too, so clearing it to type another symbol
        // stores nothing.
        laCurErr->setText(QStringLiteral("One character only."));
        return;
    }
    laCurErr->clear();
    // The entries are one 16-bit unit each, so a symbol beyond 16 bits passes the length test
    // above but finds no match here.
    if (!GlobalModule::arCurrencySym.contains(text)) {
        laCurErr->setText(QLatin1Char('\'') + text + QStringLiteral("' Is NOT a valid currency symbol."));
        return;
    }
    // Both must agree before the work is skipped: the stored symbol and the second character of
    // the mask. If the mask still shows another symbol, the code goes on to save and call
    // SetCurrencySymbol(). On a short or empty mask mid() gives an empty string, which never
    // equals the one character typed.
    if (text == storedSymbol() && GlobalModule::gDolMask1.mid(1, 1) == text)
        return;
    GlobalModule::prefcurrencysysmbol = text;
    // A symbol that was not stored stays out of the masks, and no restart is promised.
    if (!GlobalModule::PrefTableSave())
        return;
    GlobalModule::SetCurrencySymbol();
    laCurErr->setText(QStringLiteral("Some changes may NOT be reflected until restart of WMRL."));
}

// Shared by the three check boxes stored with PrefTableSave(); the reference lets it change the
// GlobalModule variable each connection names. A box that already agrees with its variable causes
// no save.
void GeneralContainerControl::option(QCheckBox* box, bool& value)
{
    if (box->isChecked() == value)
        return;
    value = box->isChecked();
    GlobalModule::PrefTableSave();
}

// Event_Open() fills this box quietly, so showing the page does not write the setting; only a
// later change of the tick does.
void GeneralContainerControl::LaunchCheckBox_Action()
{
    Preferences::Set(Preferences::Key::CheckForUpdates, LaunchCheckBox->isChecked());
    Preferences::Save();
}

void GeneralContainerControl::BetaCheckBox_Action()
{
    Preferences::Set(Preferences::Key::CheckForBetas, BetaCheckBox->isChecked());
    Preferences::Save();
}

void GeneralContainerControl::CheckNowButton_Action()
{
    // Set before the call, so that the flag is already in place when the check begins.
    Updater::UserIsCheckingVersion = true;
    Updater::CheckForUpdates();
}
