#include "pages/service/ServiceListOrder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <random>

namespace {

// What the list's text sort gives on the joined texts.
std::vector<int> joinedTextOrder(const std::vector<QString>& components, const std::vector<QString>& keys,
                                 bool descending)
{
    std::vector<int> order(components.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = (components[size_t(a)] + keys[size_t(a)])
                          .compare(components[size_t(b)] + keys[size_t(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    return order;
}

// Components that are the start of one another, differ only in letter case
// or reach beyond ASCII, and keys that are date keys, other texts or empty:
// where ordering by component first and joined text part ways.
TEST(ServiceListOrderTest, OrdersAsTheJoinedTextWould)
{
    const QStringList components = {QStringLiteral("Tire"),     QStringLiteral("Tire A"),  QStringLiteral("tire"),
                                    QStringLiteral("Tire0"),    QStringLiteral("Tires"),   QStringLiteral(""),
                                    QStringLiteral("Élan pump"), QStringLiteral("élan"),   QStringLiteral("Water pump"),
                                    QStringLiteral("Water"),    QStringLiteral("T")};
    const QStringList keys = {QStringLiteral("00001700000000.0"), QStringLiteral("00001600000000.0"),
                              QStringLiteral("00000000000.0"),    QStringLiteral("spring"),
                              QStringLiteral(""),                 QStringLiteral(" pump"),
                              QStringLiteral("A"),                QStringLiteral("00001700000000.0")};
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<QString> c;
        std::vector<QString> k;
        const int rows = 1 + int(random() % 60);
        for (int i = 0; i < rows; ++i) {
            c.push_back(components[int(random() % components.size())]);
            k.push_back(keys[int(random() % keys.size())]);
        }
        for (const bool descending : {false, true})
            EXPECT_EQ(ServiceListOrder::Order(
                          rows, [&c](int i) -> const QString& { return c[size_t(i)]; },
                          [&k](int i) -> const QString& { return k[size_t(i)]; }, descending),
                      joinedTextOrder(c, k, descending))
                << "round " << round << (descending ? " descending" : " ascending");
    }
}

// Hundreds of distinct keys and equal texts in separate storages: rows are
// ranked and sorted on numbers of more than one byte.
TEST(ServiceListOrderTest, LongListsOrderAsTheJoinedTextWould)
{
    std::mt19937 random(11);
    const QStringList components = {QStringLiteral("Tire"), QStringLiteral("Tires"), QStringLiteral("Water pump"),
                                    QStringLiteral("water pump"), QString()};
    std::vector<QString> c;
    std::vector<QString> k;
    for (int i = 0; i < 3000; ++i) {
        // A fresh copy now and then, so equal texts do not all share storage.
        const QString component = components[int(random() % components.size())];
        c.push_back(i % 7 == 0 ? QString(component.constData(), component.size()) : component);
        k.push_back(QStringLiteral("%1.0").arg(random() % 900, 14, 10, QLatin1Char('0')));
    }
    for (const bool descending : {false, true})
        EXPECT_EQ(ServiceListOrder::Order(
                      int(c.size()), [&c](int i) -> const QString& { return c[size_t(i)]; },
                      [&k](int i) -> const QString& { return k[size_t(i)]; }, descending),
                  joinedTextOrder(c, k, descending))
            << (descending ? "descending" : "ascending");
}

TEST(ServiceListOrderTest, NoRowsNoOrder)
{
    const auto none = [](int) -> const QString& {
        static const QString empty;
        return empty;
    };
    EXPECT_TRUE(ServiceListOrder::Order(0, none, none, false).empty());
}

} // namespace
