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
#include <QVBoxLayout>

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
    laRateTitle->setFixedHeight(74);
    font14(laRateTitle);
    Label1 = new QLabel(QStringLiteral("Rate"), this);
    Label1->setIndent(14);
    Label1->setFixedHeight(20);
    font14(Label1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 20);
    layout->setSpacing(0);
    layout->addWidget(laRateTitle);
    layout->addSpacing(12);
    layout->addWidget(Label1);
    m_group = new QButtonGroup(this);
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
        button->setFixedHeight(20);
        rbRate[std::size_t(rating)] = button;
        m_group->addButton(button, rating);
        layout->addWidget(button);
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
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void winCGRate::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void winCGRate::rbRate_Action()
{
    accept();
}

int winCGRate::Rate(const QString& item, int current)
{
    laRateTitle->setText(item);
    QRadioButton* chosen = rbRate[std::size_t(std::clamp(current, 0, 10))];
    chosen->setChecked(true);
    chosen->setFocus();
    platform::RunModal(*this);
    for (int i = 0; i <= 10; ++i)
        if (rbRate[std::size_t(i)]->isChecked())
            return i;
    return current;
}
