/*
 * Splits a business's comma-separated tag text into words, merges such words into the pick list,
 * and tests or extends the text itself. MergeTags takes its words from BuildTagArray and adds the
 * defaults, while AddTag and Matches search the text as a whole without splitting it. Nothing is
 * kept between calls but the constant default list.
 */
#include "pages/campgrounds/BusinessTags.h"

#include <algorithm>

namespace BusinessTags {

const QStringList& DefaultTags()
{
    static const QStringList tags{
        QStringLiteral("Good"),        QStringLiteral("Bad"),          QStringLiteral("Food"),
        QStringLiteral("Swimming"),    QStringLiteral("Sun_Bathing"),  QStringLiteral("Medical"),
        QStringLiteral("POI"),         QStringLiteral("Laundry"),      QStringLiteral("Beauty_Shop"),
        QStringLiteral("Barber_Shop"), QStringLiteral("Car_Wash"),     QStringLiteral("Entertainment"),
        QStringLiteral("Fun"),         QStringLiteral("RV_Repair"),    QStringLiteral("RV_Parts"),
        QStringLiteral("Shopping_Mall")};
    return tags;
}

QStringList BuildTagArray(const QString& text)
{
    QStringList words;
    for (const QString& field : text.split(QLatin1Char(','))) {
        if (field.isEmpty())
            break;
        words << field;
    }
    return words;
}

void MergeTags(QStringList& tags, const QString& text)
{
    tags << BuildTagArray(text) << QString() << DefaultTags();
    // The sort must be stable: of entries equal but for case, the one already in `tags` stays
    // ahead of one from the text, and that ahead of a default, so a stored "food" wins over
    // "Food". It also puts equals side by side, as the loop below compares with the last kept
    // entry only.
    std::stable_sort(tags.begin(), tags.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QStringList kept;
    for (const QString& tag : std::as_const(tags))
        if (kept.isEmpty() || QString::compare(kept.last(), tag, Qt::CaseInsensitive) != 0)
            kept << tag;
    tags = kept;
}

std::optional<QString> AddTag(const QString& tagText, const QString& tag)
{
    if (tag.isEmpty() || tagText.contains(tag, Qt::CaseInsensitive))
        return std::nullopt;
    return tagText.isEmpty() ? tag : tagText + QLatin1Char(',') + tag;
}

bool Matches(const QString& tagText, const QString& search)
{
    return search.isEmpty() || tagText.contains(search, Qt::CaseInsensitive);
}

} // namespace BusinessTags
