#include "shared/WindowFonts.h"

#include "platform/Exceptions.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBox>

#include <functional>
#include <typeinfo>

namespace {

bool isTextControl(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w)
           || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
           || qobject_cast<const QComboBox*>(w);
}

// Qt's own widgets that only arrange other controls; the routines look
// inside them. Any other widget that holds controls, a subclass of one of
// these included, is an embedded container. The exact class decides, not
// the meta-object, which a subclass without Q_OBJECT shares with its base.
bool arrangesControls(const QWidget* w)
{
    const std::type_info& kind = typeid(*w);
    return kind == typeid(QWidget) || kind == typeid(QFrame) || kind == typeid(QGroupBox)
           || kind == typeid(QTabWidget) || kind == typeid(QStackedWidget) || kind == typeid(QScrollArea)
           || kind == typeid(QSplitter) || kind == typeid(QToolBox);
}

void forEachTextControl(QWidget* parent, const std::function<void(QWidget*)>& apply)
{
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (isTextControl(w))
            apply(w);   // its inner parts (a combo box's field) follow it
        else if (arrangesControls(w))
            forEachTextControl(w, apply);
    }
}

void changeFont(QWidget* window, const std::function<void(QFont&, const QWidget*)>& change)
{
    if (!window)
        throw platform::NilObjectException(QStringLiteral("no window"));
    forEachTextControl(window, [&change](QWidget* w) {
        QFont f = w->font();
        change(f, w);
        w->setFont(f);
    });
}

} // namespace

namespace GlobalModule {

void SetWindowFont(QWidget* window, const QString& font)
{
    changeFont(window, [&font](QFont& f, const QWidget*) { f.setFamily(font); });
}

void SetWindowFontBold(QWidget* window, bool bold)
{
    changeFont(window, [bold](QFont& f, const QWidget*) { f.setBold(bold); });
}

void SetWindowFontSize(QWidget* window, qint64 size)
{
    changeFont(window, [size](QFont& f, const QWidget* w) {
        f.setPointSizeF(size > 0 ? double(size) : QApplication::font(w).pointSizeF());
    });
}

void SetPixelSize(QWidget* w, int size, bool bold)
{
    QFont f = w->font();
    f.setPixelSize(size);
    f.setBold(bold);
    w->setFont(f);
}

} // namespace GlobalModule
