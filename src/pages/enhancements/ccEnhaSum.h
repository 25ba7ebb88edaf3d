#pragma once

// The Summary tab of the Enhancements page: every project of every vehicle
// with its vehicle, dates and cost (its linked services and components and
// its indirect costs), and the print of that list.

#include <QWidget>

class QPushButton;

namespace platform {
class ListBox;
}

class ccEnhaSum : public QWidget {
    Q_OBJECT
public:
    explicit ccEnhaSum(QWidget* parent = nullptr);

    // Rebuilds the list from the database.
    void SumPopData();
    // The projects or their costs changed: the list is rebuilt now when it
    // is on show, otherwise when it is next shown.
    void MarkStale();
    bool Stale() const { return m_stale; }

    platform::ListBox* LBEnhSum = nullptr;
    QPushButton* PushButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_stale = true;
};
