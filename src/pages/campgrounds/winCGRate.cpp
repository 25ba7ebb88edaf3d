/*
 * Lets the user pick a rating from 0 to 10 with one click in a modal window. Rate() checks the
 * button of the current rating, runs the window and then reads which button is checked. A click on
 * a button ends the run through rbRate_Action(), while Escape, close requests and plain arrow keys
 * are intercepted so that they do not. The index into rbRate is the rating itself, which the
 * constructor, the event filter and Rate() all rely on.
 */
#include "pages/campgrounds/winCGRate.h"

#include "platform/widgets/ModalRunner.h"
#include "shared/WindowFonts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>

#include <algorithm>

winCGRate::winCGRate(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("winCGRate"));
    setWindowTitle(QStringLiteral("Untitled"));

    auto font14 = [](QWidget* w) { GlobalModule::SetPixelSize(w, 14); };
    laRateTitle = new QLabel(QStringLiteral("Untitled"), this);
    laRateTitle->setAlignment(Qt::AlignCenter);
    laRateTitle->setWordWrap(true);
    laRateTitle->setGeometry(20, 30, 113, 74);
    font14(laRateTitle);
    Label1 = new QLabel(QStringLiteral("Rate"), this);
    Label1->setGeometry(34, 116, 36, 20);
    font14(Label1);

    m_group = new QButtonGroup(this);
    // Checking one button unchecks the last one, so Rate() finds a single answer.
    m_group->setExclusive(true);
    for (int rating = 10; rating >= 0; --rating) {
        QString caption = QString::number(rating);
        if (rating == 10)
            caption = QStringLiteral("10 - Highest");
        else if (rating == 1)
            caption = QStringLiteral("1 - Lowest");
        else if (rating == 0)
            caption = QStringLiteral("0 - non rated");
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QStringLiteral("rbRate%1").arg(rating));
        font14(button);
        // 20 apart from the top, but "1 - Lowest" a point lower; the
        // captions with words are wider.
        const int top = rating == 1 ? 317 : 136 + (10 - rating) * 20;
        // Rating 7 lies at 136 + 3 * 20 = 196. Rating 0 lies at 336 and ends at 356, inside the
        // fixed height of 376.
        button->setGeometry(20, top, rating == 10 || rating == 0 ? 121 : 100, 20);
        rbRate[std::size_t(rating)] = button;
        m_group->addButton(button, rating);
        button->installEventFilter(this);
        // The signal is clicked and not toggled: the preselection in Rate() must not close the
        // window, and a click on the rating already checked must still confirm it.
        connect(button, &QRadioButton::clicked, this, &winCGRate::rbRate_Action);
    }
    Label1->setBuddy(rbRate[10]);
    setFixedSize(161, 376);
}

winCGRate& winCGRate::Shared(QWidget* owner)
{
    static QPointer<winCGRate> window;
    if (!window)
        window = new winCGRate(owner ? owner->window() : nullptr);
    return *window;
}

void winCGRate::keyPressEvent(QKeyEvent* event)
{
    // Only a rating ends the window: Escape does not.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Returning here keeps the key from QDialog, which would reject the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool winCGRate::eventFilter(QObject* watched, QEvent* event)
{
    // An arrow only moves the focus to the next rating: the group would click
    // it, and a click ends the window, so a keyboard could reach nothing but
    // the ratings next to the current one. Space chooses the focused one.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        int step = 0;
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Right)
            step = -1;
        else if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Left)
            step = 1;
        const auto it = std::find(rbRate.begin(), rbRate.end(), watched);
        if (step != 0 && key->modifiers() == Qt::NoModifier && it != rbRate.end()) {
            // The highest rating is at the top, so Down lowers the number: from 7 it leads to 6.
            // Up from 10 gives 11, which is out of range, and the focus stays.
            const int rating = int(it - rbRate.begin()) + step;
            if (rating >= 0 && rating <= 10)
                rbRate[std::size_t(rating)]->setFocus(Qt::TabFocusReason);
            // Swallowed at either end as well, so that the button never handles the arrow itself.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void winCGRate::closeEvent(QCloseEvent* event)
{
    // QDialog's own handler would reject the dialog on a close request.
    event->ignore();
}

void winCGRate::rbRate_Action()
{
    accept();
}

int winCGRate::Rate(const QString& item, int current)
{
    laRateTitle->setText(item);
    // A rating out of range starts at the nearest end: 14 checks button 10, and 10 is returned
    // unless another is chosen.
    QRadioButton* chosen = rbRate[std::size_t(std::clamp(current, 0, 10))];
    chosen->setChecked(true);
    // The arrows start from the current rating, and Space confirms it at once.
    chosen->setFocus();
    platform::RunModal(*this);
    for (int i = 0; i <= 10; ++i)
        if (rbRate[std::size_t(i)]->isChecked())
            return i;
    return current;
}
