#pragma once

// Mouse and key input sent to widgets as a user would give it, without a
// window system: the events go straight to the widget under test.

#include "platform/widgets/ComboBox.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

namespace testing_support {

// Runs what input left queued: posted calls, and widgets closed with
// deleteLater (a test has no event loop of its own to delete them).
inline void settle()
{
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton, held, mods);
    QApplication::sendEvent(w, &e);
}

inline void click(QWidget* w, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, at, mods);
    mouse(w, QEvent::MouseButtonRelease, at, mods);
}

inline void doubleClick(QWidget* w, QPoint at)
{
    click(w, at);
    mouse(w, QEvent::MouseButtonDblClick, at);
    mouse(w, QEvent::MouseButtonRelease, at);
}

inline void key(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

inline void type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        key(w, c.toUpper().unicode(), QString(c));
}

// Replaces a field's text as a user would: select everything, type over it.
inline void retype(QLineEdit* field, const QString& text)
{
    field->selectAll();
    if (text.isEmpty())
        key(field, Qt::Key_Delete);
    else
        type(field, text);
}

inline void retype(platform::ComboBox* combo, const QString& text)
{
    retype(combo->lineEdit(), text);
}

// Drags the data onto the widget and lets go, as a user would; false (and
// nothing let go) when the widget refuses the drag.
inline bool dropOn(QWidget* w, const QMimeData& data)
{
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(w, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    return true;
}

// Pastes "Bold plain", its first word bold, into the area as a user would;
// true when the area kept the bold.
inline bool pasteBoldWord(QTextEdit* area)
{
    auto* styled = new QMimeData;
    styled->setHtml(QStringLiteral("<b>Bold</b> plain"));
    styled->setText(QStringLiteral("Bold plain"));
    QApplication::clipboard()->setMimeData(styled);
    area->setFocus();
    area->paste();
    QTextCursor at(area->document());
    at.setPosition(2);
    return at.charFormat().fontWeight() >= QFont::Bold;
}

} // namespace testing_support
