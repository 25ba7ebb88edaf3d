/*
 * Checks CaseBlindOrder against a plain stable sort that uses Qt's case-insensitive comparison.
 * Both sides return the indexes of the texts in sorted order, so a test compares two index lists
 * and the texts stay in place. One test feeds random lists of growing size, the other large lists
 * that are sorted, reversed or all equal.
 */
#include "platform/TextFold.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

std::vector<int> expectedOrder(const std::vector<QString>& texts, bool descending)
{
    std::vector<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // Stability fixes the order of ties: texts that differ only in case keep their input order.
    // Descending swaps the comparison instead of reversing the result, because a reversal would
    // turn the ties round too.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = texts[size_t(a)].compare(texts[size_t(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

std::vector<int> order(const std::vector<QString>& texts, bool descending)
{
    // The spelled-out return type makes the lambda hand back a reference; a deduced one would copy
    // the string on every call.
    return platform::CaseBlindOrder(
        int(texts.size()), [&texts](int i) -> const QString& { return texts[size_t(i)]; }, descending);
}

// Lists like a vendor list: long shared starts, numbered copies, letter
// case and accents, repeats and empty texts, long enough to be partitioned.
TEST(CaseBlindOrderTest, OrdersAsTheCaseBlindComparisonDoes)
{
    const QStringList parts = {QStringLiteral("Amarillo "), QStringLiteral("amarillo "), QStringLiteral("Chassis"),
                               QStringLiteral("Service"),   QStringLiteral(" #2"),       QStringLiteral(" #10"),
                               QStringLiteral("É"),         QStringLiteral("e"),         QStringLiteral("ß"),
                               QStringLiteral("SS"),        QString(),                   QStringLiteral("z")};
    // The fixed seed gives the same lists on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (const int size : {0, 1, 2, 13, 40, 300, 2000}) {
        std::vector<QString> texts;
        for (int i = 0; i < size; ++i) {
            QString t;
            // Zero to four parts are joined, so some texts are empty and many repeat.
            for (int p = int(random() % 5); p > 0; --p)
                t += parts[int(random() % parts.size())];
            texts.push_back(t);
        }
        for (const bool descending : {false, true})
            EXPECT_EQ(order(texts, descending), expectedOrder(texts, descending))
                << size << (descending ? " descending" : " ascending");
    }
}

// Already in order, the other way round, all equal: no bad case.
TEST(CaseBlindOrderTest, OrderedReversedAndEqualInputs)
{
    std::vector<QString> ascending;
    ascending.reserve(20000);
    // Padding to six digits makes text order equal to number order, as in "Service 000009" before
    // "Service 000010".
    for (int i = 0; i < 20000; ++i)
        ascending.push_back(QStringLiteral("Service %1").arg(i, 6, 10, QLatin1Char('0')));
    const std::vector<QString> reversed(ascending.rbegin(), ascending.rend());
    const std::vector<QString> equal(20000, QStringLiteral("Same"));
    for (const std::vector<QString>* texts : std::initializer_list<const std::vector<QString>*>{&ascending, &reversed, &equal})
        for (const bool descending : {false, true})
            EXPECT_EQ(order(*texts, descending), expectedOrder(*texts, descending));
}

} // namespace
