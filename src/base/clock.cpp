/*
 * Serves the current local time, or a moment fixed through setFixedNow(), held in one
 * function-local static that all four functions share.
 */
#include "base/clock.h"

#include <optional>

namespace {
std::optional<QDateTime>& fixedMoment() {
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

namespace Clock {

QDateTime now() {
    if (fixedMoment())
        return *fixedMoment();
    return QDateTime::currentDateTime();
}

QDate today() {
    return now().date();
}

void setFixedNow(const QDateTime& moment) {
    fixedMoment() = moment;
}

void clearFixedNow() {
    fixedMoment().reset();
}

} // namespace Clock
