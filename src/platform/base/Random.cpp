/*
 * Draws every number from one shared generator, seeded by the system at first use until seed()
 * restarts its sequence.
 */
#include "platform/base/Random.h"

#include <QRandomGenerator>

namespace tarvello::Random {
namespace {

QRandomGenerator& generator()
{
    static QRandomGenerator instance = QRandomGenerator::securelySeeded();
    return instance;
}

} // namespace

double unit()
{
    return generator().generateDouble();
}

void seed(quint32 value)
{
    generator().seed(value);
}

} // namespace tarvello::Random
