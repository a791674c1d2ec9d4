#include "common/textrules.h"

#include <QRegularExpression>
#include <QTime>
#include <cmath>
#include <cstdio>
#include <cstdlib>

QString Trim(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

namespace {
// Moves the characters from `first` to `last` by `shift`. The text is copied only when it holds
// one of them: folding a text already folded allocates nothing.
QString shiftAscii(const QString& text, char16_t first, char16_t last, int shift) {
    QString result = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch >= first && ch <= last)
            result[i] = QChar(ch + shift);
    }
    return result;
}
} // namespace

QString UpperAscii(const QString& text) {
    return shiftAscii(text, u'a', u'z', -32);
}

QString LowerAscii(const QString& text) {
    return shiftAscii(text, u'A', u'Z', 32);
}

bool IsAllDigits(const QString& text) {
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString DateText(const QDate& date) {
    if (!date.isValid())
        return QString();
    return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

namespace {
char16_t codeOf(QChar ch) {
    return ch.unicode();
}
char16_t codeOf(QLatin1Char ch) {
    return ch.unicode();
}
char16_t codeOf(char ch) {
    return static_cast<unsigned char>(ch);
}

// Exactly two digits, "/", two digits, "/", four digits; read in place, with no copy of the text.
template <class View> QDate parseDate(View text) {
    if (text.size() != 10)
        return QDate();
    int values[3] = {0, 0, 0};
    for (qsizetype i = 0, part = 0; i < 10; ++i) {
        const char16_t ch = codeOf(text[i]);
        if (i == 2 || i == 5) {
            if (ch != u'/')
                return QDate();
            ++part;
        } else if (ch >= u'0' && ch <= u'9') {
            values[part] = values[part] * 10 + (ch - u'0');
        } else {
            return QDate();
        }
    }
    return QDate(values[2], values[1], values[0]);
}
} // namespace

QDate ParseDateText(QAnyStringView text) {
    return text.visit([](auto view) { return parseDate(view); });
}

QString TimeText(const QTime& time) {
    return QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

namespace {
// A decimal number with "," as the decimal separator, no grouping, an optional sign and exponent.
bool readAmount(const QString& text, double& value) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    if (!pattern.match(text).hasMatch())
        return false;
    QByteArray ascii = text.toLatin1();
    ascii.replace(',', '.');
    char* end = nullptr;
    value = std::strtod(ascii.constData(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(value);
}
} // namespace

QString FormatMoneyText(const QString& text) {
    const QString zero = QStringLiteral("0,00");
    const QString trimmed = Trim(text);
    if (trimmed.isEmpty())
        return zero;
    double value = 0;
    if (!readAmount(trimmed, value))
        return zero;
    // Product, sum, truncation and quotient in 80-bit extended precision, then back to a double.
    const long double extended = std::truncl(static_cast<long double>(value) * 100.0L + 0.5L) / 100.0L;
    value = static_cast<double>(extended);
    if (!std::isfinite(value))
        return zero;
    if (value == 0)
        value = 0; // no "-0"

    QString result;
    if (std::fabs(value) >= 1e15) {
        // The shortest form would need an exponent here: show the plain amount instead.
        result = QString::asprintf("%.2f", value);
    } else {
        result = QString::asprintf("%.15g", value);
    }
    result.replace(QLatin1Char('.'), QLatin1Char(','));
    const qsizetype comma = result.indexOf(QLatin1Char(','));
    if (comma < 0)
        result += QStringLiteral(",00");
    else if (result.size() - comma == 2)
        result += QLatin1Char('0');
    return result;
}
