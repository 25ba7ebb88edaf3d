#pragma once

// A pop-up menu: rows of text, each with a tag. Filling it is silent and
// leaves no row selected; choosing a row, by the user or from code, raises
// `change`.

#include <QComboBox>
#include <QVariant>

#include <functional>

namespace platform {

class PopupMenu : public QComboBox {
    Q_OBJECT

public:
    explicit PopupMenu(QWidget* parent = nullptr);
    ~PopupMenu() override;

    int ListCount() const { return count(); }
    void AddRow(const QString& text, const QVariant& tag = {});
    // Many rows without tags in one step: far quicker than one AddRow each.
    void AddRows(const QStringList& texts);
    void InsertRow(int row, const QString& text, const QVariant& tag = {});
    void RemoveRow(int row);
    void DeleteAllRows();
    // Whether the rows are exactly these texts, without tags: emptying the
    // menu and adding them again would change nothing but the choice.
    bool HoldsRows(const QStringList& texts) const;
    QString RowText(int row) const;
    QVariant RowTag(int row) const;
    void SetRowTag(int row, const QVariant& tag);

    int ListIndex() const { return currentIndex(); }
    virtual void SetListIndex(int row);   // -1 or a row beyond the list: none
    // The chosen row's text (a combo box: the text in its field).
    QString Text() const { return currentText(); }

    // The mouse went down on the control, before its list opens (x, y in
    // the control). True swallows the press.
    std::function<bool(int x, int y)> onMouseDown;

signals:
    void change();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Runs `edit` without signals; keeps the selection and, when editable,
    // the text as they were.
    void silently(const std::function<void()>& edit);
    bool filling() const { return m_filling > 0; }

private:
    void indexChanged();

    int m_filling = 0;
};

} // namespace platform
