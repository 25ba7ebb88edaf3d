#pragma once

// A photo control: shows one photo from its top-left corner, takes a new one
// by drag and drop (fitted to the control), and offers a context menu to
// print it, show it large, turn it, export it as JPEG or remove it. A
// double-click or a Shift-click asks before removing it. The embedding page
// reads and sets the photo through Backdrop and learns of the user's changes
// through Change.

#include <QImage>
#include <QWidget>

class QMenu;
class QMimeData;

class QOJcvsPhoto : public QWidget {
    Q_OBJECT
public:
    explicit QOJcvsPhoto(QWidget* parent = nullptr);

    // The photo; null when the control is empty. Setting it raises nothing.
    const QImage& Backdrop() const { return m_backdrop; }
    void setBackdrop(const QImage& picture);

    // The photo's name: under it in the viewer, and the export's file name.
    const QString& Title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // The context menu's items; none while the control is empty.
    void ConstructContextualMenu(QMenu& menu);
    // Carries out the menu item with that caption.
    void ContextualMenuAction(const QString& caption);

    // Whether a drop of this data would be taken.
    static bool AcceptsDrop(const QMimeData* data);

signals:
    // The user replaced, turned or removed the photo.
    void Change();
    // At the end of every mouse press on the control.
    void MouseDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void press(Qt::KeyboardModifiers modifiers);
    void DoubleClick();
    void DropObject(const QMimeData* data);
    void remove();
    void rotate(double degrees);
    void exportImage();

    QImage m_backdrop;
    QString m_title;
    bool m_doubleClicked = false;
};
