#pragma once
// Today and now for the whole program; tests fix them so dates on screens and pages are predictable.

#include <QDate>
#include <QDateTime>

namespace Clock {
QDateTime now();
QDate today();
// Tests only: every later call returns this moment; an invalid value returns to the system clock.
void setFixed(const QDateTime& moment);
} // namespace Clock
