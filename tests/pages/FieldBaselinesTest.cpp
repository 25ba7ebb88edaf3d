// A field's stored value stands behind its text only until the text changes.

#include "pages/FieldBaselines.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

std::optional<double> readNumber(const QString& text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

TEST(FieldBaselines, TheStoredValueStandsUntilTheTextChanges)
{
    QLineEdit field;
    FieldBaselines shown;
    shown.Show(&field, QStringLiteral("12.3"), 12.345);
    EXPECT_EQ(field.text(), QStringLiteral("12.3"));
    EXPECT_EQ(shown.Read<double>(&field, readNumber), 12.345);
    EXPECT_EQ(shown.Value(&field).stored, 12.345);

    // Typed back to the same text: the user's text is read from then on.
    field.setText(QStringLiteral("12.4"));
    field.setText(QStringLiteral("12.3"));
    EXPECT_EQ(shown.Read<double>(&field, readNumber), 12.3);

    // Emptied for a new record, then typed alike: nothing of the old record.
    shown.Show(&field, QStringLiteral("5.0"), 5.04);
    shown.Forget();
    EXPECT_FALSE(shown.IsUntouched(&field));
    EXPECT_EQ(shown.Read<double>(&field, readNumber), 5.0);
}

} // namespace
