/*
 * Turns a finish position into its display text and tells the codes from real places.
 */
#include "meetmodel/model/vo/Finish.h"

namespace tarvello {

using namespace TarvelloModelConstants;

QString Finish::resultPlacing() const
{
    switch (finishPosition) {
    case DQ_POS:
        return "DQ";
    case DNF_POS:
        return "DNF";
    case DNS_POS:
        return "DNS";
    case NO_RESULT:
        return "FIN";
    case QUALIFIED:
        return "QUAL";
    default:
        // An unrecorded finish also ends up here, as do all places; place 3 in a dead heat reads
        // "=3".
        return (deadHeat ? "=" : "") + QString::number(finishPosition);
    }
}

bool Finish::isOut() const
{
    return finishPosition == DQ_POS || finishPosition == DNF_POS || finishPosition == DNS_POS;
}

bool Finish::hasCode() const
{
    // NOT_RECORDED is neither a place nor one of these codes, so it answers false.
    return isOut() || finishPosition == NO_RESULT || finishPosition == QUALIFIED;
}

} // namespace tarvello
