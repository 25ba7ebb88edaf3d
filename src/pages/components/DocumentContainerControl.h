#pragma once

// The Documents tab of the Components page: up to ten documents the
// component refers to (manuals, invoices), added by dropping files on the
// list and removed through its context menu.

#include "pages/components/ComponentRecords.h"

#include <QWidget>

class QLabel;

namespace platform {
class ListBox;
}

class DocumentContainerControl : public QWidget {
    Q_OBJECT
public:
    explicit DocumentContainerControl(QWidget* parent = nullptr);

    QList<ComponentRecords::DocumentRef> Documents() const;
    void Show(const QList<ComponentRecords::DocumentRef>& documents);
    // Adds a file as the last reference unless it is listed or the list is
    // full (the user is told); true when it was added.
    bool AddDocument(const QString& path);
    void RemoveReference(int row);

    platform::ListBox* DocumentList = nullptr;
    // The component list's row of the component shown, as text.
    QLabel* SelectedRowLabel = nullptr;

signals:
    // The user added or removed a reference.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renumber();
};
