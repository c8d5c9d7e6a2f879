/*
 * Draws numbers, letters and Booleans from Qt's global generator through the standard
 * distributions, and raw bytes straight from the system.
 */
#include "RandomValues.h"

#include <QRandomGenerator>

#include <sys/random.h>

#include <random>

namespace OrvUIControls::RandomValues {

constexpr int upperBound = 1'000'000;
constexpr int length = 10;

qint64 integer(qint64 min, qint64 max)
{
    // The distribution includes both ends, hence the minus one: integer(0, 2) gives 0 or 1. `min`
    // must be below `max`.
    return std::uniform_int_distribution<qint64>(min, max - 1)(*QRandomGenerator::global());
}

double doubleValue()
{
    return std::uniform_real_distribution<double>(0, upperBound)(*QRandomGenerator::global());
}

float floatValue()
{
    return std::uniform_real_distribution<float>(0, upperBound)(*QRandomGenerator::global());
}

QString string()
{
    QString text(length, Qt::Uninitialized);
    for (auto& letter : text)
        letter = QChar(char16_t(integer('a', 'z' + 1)));
    return text;
}

bool boolean()
{
    return integer(0, 2) == 1;
}

std::optional<bool> optionalBoolean()
{
    // One draw in three gives nothing and the other two leave the choice to boolean(), so each
    // outcome has a chance of one third.
    return integer(0, 3) == 0 ? std::nullopt : std::optional(boolean());
}

std::optional<QByteArray> data()
{
    QByteArray bytes(length, Qt::Uninitialized);
    if (getrandom(bytes.data(), length, 0) != length)
        return std::nullopt;
    return bytes;
}

} // namespace OrvUIControls::RandomValues
