#pragma once

// The "Policies & Rules" tab: the checklist of common rules, stored at once
// like every checklist, and thirteen rule texts that belong to the
// campground itself and are saved with it.

#include <QWidget>

class ChecklistTab;
class QLineEdit;
class QTextEdit;

namespace platform {
class ListBox;
}

class ccCGRules : public QWidget {
    Q_OBJECT
public:
    // `checklist` is the rules checklist the pane shows at its top left.
    explicit ccCGRules(ChecklistTab* checklist, QWidget* parent = nullptr);

    // The rule texts, with the CampGround column each is stored in.
    QList<QPair<QString, QWidget*>> Columns() const;
    // Empties the thirteen texts.
    void ClearTexts();

    ChecklistTab* Checklist = nullptr;
    platform::ListBox* lbList = nullptr;
    QLineEdit* tfQuiteTStart = nullptr;
    QLineEdit* tfQuiteTEnd = nullptr;
    QLineEdit* tfRVPlacement = nullptr;
    QLineEdit* tfPetSize = nullptr;
    QLineEdit* tfBreed = nullptr;
    QLineEdit* tfPetNum = nullptr;
    QLineEdit* tfMaxRVAge = nullptr;
    QLineEdit* tfMimStay = nullptr;
    QLineEdit* tfMaxStay = nullptr;
    QLineEdit* tfMaxPeople = nullptr;
    QLineEdit* tfMaxVeh = nullptr;
    QLineEdit* tfPerAge = nullptr;
    QTextEdit* taRules = nullptr;
};
