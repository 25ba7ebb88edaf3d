/*
 * Orders date cells by whole seconds where it can and by text keys where it cannot. Cell reads a
 * text once and stores either its seconds or a key; Order and Compare use the numbers only when
 * all the cells involved have them, and otherwise build the missing keys and compare texts without
 * regard to letter case. A seconds value of -1 marks a cell that has only its key.
 */
#include "shared/DateSortCells.h"

#include "platform/TextFold.h"
#include "platform/XDate.h"
#include "shared/modSort.h"

#include <algorithm>
#include <cmath>

namespace DateSort {

namespace {

// Keys up to eleven whole digits are the seconds written "00000000000.0":
// as texts they order as the numbers do.
constexpr double kPlainLimit = 1e11;

// The seconds of a key of the form "00000000000.0"; -1 for any other text.
qint64 plainSeconds(const QString& key)
{
    // Eleven digits, a point and a zero make 13 characters: "00000086400.0" gives 86400, while
    // "86400.0" gives -1.
    if (key.size() != 13 || key[11] != u'.' || key[12] != u'0')
        return -1;
    qint64 seconds = 0;
    for (int i = 0; i < 11; ++i) {
        const char16_t c = key[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        seconds = seconds * 10 + (c - u'0');
    }
    return seconds;
}

// Equal seconds keep their order either way, as the text sort keeps equal keys.
std::vector<int> numericOrder(const std::vector<qint64>& seconds, int direction)
{
    std::vector<int> order(seconds.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    // Descending order has its own comparison because reversing an ascending result would also
    // reverse equal entries. Seconds 5, 9, 5 give the indices 0, 2, 1 ascending and 1, 0, 2
    // descending.
    if (direction < 0)
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return seconds[size_t(a)] > seconds[size_t(b)]; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return seconds[size_t(a)] < seconds[size_t(b)]; });
    return order;
}

std::vector<int> textOrder(const std::vector<QString>& keys, int direction)
{
    return platform::CaseBlindOrder(
        int(keys.size()), [&keys](int i) -> const QString& { return keys[size_t(i)]; }, direction < 0);
}

} // namespace

DateCell Cell(const QString& text)
{
    if (text.isEmpty())
        return {};
    platform::XDate date;
    if (!platform::ParseDate(text, date))
        return {text, text};
    DateCell cell;
    cell.isDate = true;
    cell.shown = date.isEmptyDate() ? QString() : date.shortDate();
    const double seconds = date.totalSeconds();
    // Negative, fractional or too large seconds get a key instead: 86400 is stored as a number,
    // -3600 and 86400.5 are not.
    if (seconds >= 0 && seconds < kPlainLimit && seconds == std::trunc(seconds))
        cell.seconds = qint64(seconds);
    else
        cell.key = modSort::DateKey(seconds);
    return cell;
}

std::vector<int> Order(const std::vector<DateCell>& cells, int direction)
{
    std::vector<qint64> seconds(cells.size());
    // One cell without seconds, such as an empty text, sends the whole list to the text
    // comparison, since numbers and keys cannot be mixed in one sort.
    bool plain = true;
    for (size_t i = 0; i < cells.size(); ++i) {
        seconds[i] = cells[i].seconds;
        plain = plain && seconds[i] >= 0;
    }
    if (plain)
        return numericOrder(seconds, direction);
    std::vector<QString> keys(cells.size());
    // Cell leaves the key empty when it stores seconds, so the key is made here.
    for (size_t i = 0; i < cells.size(); ++i)
        keys[i] = cells[i].seconds >= 0 ? modSort::DateKey(double(cells[i].seconds)) : cells[i].key;
    return textOrder(keys, direction);
}

int Compare(const DateCell& a, const DateCell& b)
{
    if (a.seconds >= 0 && b.seconds >= 0)
        return a.seconds < b.seconds ? -1 : a.seconds > b.seconds ? 1 : 0;
    std::u16string folded[2];
    const DateCell* cells[2] = {&a, &b};
    for (int i = 0; i < 2; ++i)
        platform::AppendCaseFolded(folded[i], cells[i]->seconds >= 0 ? modSort::DateKey(double(cells[i]->seconds)) : cells[i]->key);
    return platform::CompareFolded(folded[0], folded[1]);
}

std::vector<int> SecondsOrder(const std::vector<qint64>& seconds, int direction)
{
    return numericOrder(seconds, direction);
}

std::vector<int> KeyOrder(int count, const std::function<const QString&(int)>& keyAt, int direction)
{
    // A negative count would turn into a huge size_t; taken as 0, it gives an empty order.
    std::vector<qint64> seconds(size_t(std::max(count, 0)));
    bool plain = true;
    // Stops at the first key of another form. The seconds gathered so far are then dropped and
    // keyAt is asked again from the text sort, so it must give the same text for the same index.
    for (int i = 0; i < count && plain; ++i) {
        seconds[size_t(i)] = plainSeconds(keyAt(i));
        plain = seconds[size_t(i)] >= 0;
    }
    return plain ? numericOrder(seconds, direction) : platform::CaseBlindOrder(count, keyAt, direction < 0);
}

} // namespace DateSort
