#pragma once

// What a form's fields showed when its record was loaded, and the stored
// value behind each: a save takes the stored value of a field whose text the
// user left alone, so a figure shown rounded is never written back rounded.

#include "data/FieldValue.h"

#include <QHash>
#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <optional>

class QAbstractButton;
class QLineEdit;
class QObject;
namespace platform {
class ComboBox;
}

class FieldBaselines {
public:
    FieldBaselines() = default;
    FieldBaselines(const FieldBaselines&) = delete;
    FieldBaselines& operator=(const FieldBaselines&) = delete;
    ~FieldBaselines();

    // Shows `text` in the field, standing for `stored` until its text changes
    // (an edit, a cleared form, another record).
    void Show(QLineEdit* field, const QString& text, const QVariant& stored);
    // As Show for the text of an editable pop-up, kept under its line edit:
    // a refill of its rows, which keeps the text, is no change.
    void Show(platform::ComboBox* combo, const QString& text, const QVariant& stored);
    // A stored name shown in an editable pop-up with its row chosen (as
    // GlobalModule::showStoredChoice shows it), standing for `stored`.
    void ShowStoredChoice(platform::ComboBox* combo, const QString& name, const QVariant& stored);
    // Ticks the box as given, standing for `stored` until it is toggled.
    void Show(QAbstractButton* box, bool checked, const QVariant& stored);
    // As Show when there is a stored value; otherwise only sets the text.
    void ShowIfStored(QLineEdit* field, const QString& text, const std::optional<QVariant>& stored);
    // The stored value while the field still shows the text it was loaded
    // with; nothing once it changed or when nothing was loaded into it.
    std::optional<QVariant> Untouched(const QLineEdit* field) const;
    bool IsUntouched(const QLineEdit* field) const { return Untouched(field).has_value(); }
    // The same for an editable pop-up, kept under its line edit.
    std::optional<QVariant> Untouched(const platform::ComboBox* combo) const;
    bool IsUntouched(const platform::ComboBox* combo) const { return Untouched(combo).has_value(); }
    // The same for a check box.
    std::optional<QVariant> Untouched(const QAbstractButton* box) const;
    // The stored value of an untouched field, otherwise `read` of its text.
    template <class T, class Reader>
    std::optional<T> Read(const QLineEdit* field, Reader read) const
    {
        if (const std::optional<QVariant> stored = Untouched(field))
            return stored->value<T>();
        return read(fieldText(field));
    }
    // The field as a check reads it: its stored value while untouched.
    FieldValue Value(const QLineEdit* field) const;
    void Forget();

private:
    struct Entry {
        QString shown;
        QVariant stored;
        QMetaObject::Connection watch;
    };
    void forget(const QObject* control);
    static QString fieldText(const QLineEdit* field);

    // Keyed by the line edit, or the check box.
    QHash<const QObject*, Entry> m_entries;
};

// The stored value while `text` is still `shown`; otherwise nothing. For
// figures kept outside a line edit (a list cell and its tag).
std::optional<QVariant> StoredWhileShown(const QString& text, const QString& shown, const QVariant& stored);
// A stored figure written out in full (to four decimals) for a text-based
// check or reader.
QString StoredFigureText(const QVariant& stored);
