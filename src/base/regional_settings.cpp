/*
 * Derives from a QLocale, once in the constructor, the date order, the date separator, a short
 * format with a four-digit year and a currency template; the other methods then format and parse
 * with those cached values. Currency amounts and list dates are built by hand from the template
 * and the separator, so digits are grouped with "," and decimals set off with "." in every locale.
 * parseDate is one template that reads both UTF-16 text and raw bytes.
 */
#include "base/regional_settings.h"

#include "base/clock.h"

#include <QtGlobal>

namespace {

// The C locale stands for no chosen region and is replaced by en_US; any other locale is used as
// given.
QLocale effectiveLocale(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// Widens every run of year letters to four ("yy" becomes "yyyy").
QString withFourDigitYear(const QString& format) {
    QString out;
    for (qsizetype i = 0; i < format.size();) {
        if (format[i] == u'y') {
            qsizetype j = i;
            while (j < format.size() && format[j] == u'y')
                ++j;
            // A run of any length, even a single "y", becomes four, so "dd.MM.yy" gives
            // "dd.MM.yyyy".
            out += QStringLiteral("yyyy");
            i = j;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

// Only years typed with one or two digits are windowed: 29 gives 2029 and 30 gives 1930, while
// "024", with three digits, stays 24.
int windowYear(int year, int digits) {
    if (digits > 2)
        return year;
    return year < 30 ? 2000 + year : 1900 + year;
}

// Groups digits of an integer part in threes with ",".
QString groupDigits(const QString& digits) {
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes before each digit that has a multiple of three digits after it: "1234567"
        // (n = 7) gets commas before positions 1 and 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

} // namespace

RegionalSettings::RegionalSettings(const QLocale& requested)
    : m_locale(effectiveLocale(requested)) {
    const QString format = m_locale.dateFormat(QLocale::ShortFormat);
    m_shortFormat = withFourDigitYear(format);

    // The order comes from the first positions of d, M and y in the untouched format. "dd.MM.yy"
    // has d at 0, M at 3 and y at 6, so it is day-month-year. Year first needs y before both
    // others, and anything else, including a format with no d, is month-day-year.
    const qsizetype d = format.indexOf(u'd');
    const qsizetype m = format.indexOf(u'M');
    const qsizetype y = format.indexOf(u'y');
    if (y >= 0 && y < m && y < d)
        m_order = DateOrder::YearMonthDay;
    else if (d >= 0 && d < m)
        m_order = DateOrder::DayMonthYear;
    else
        m_order = DateOrder::MonthDayYear;

    // The separator is the first character that is not a letter, a blank or a quote, and "/" is
    // the fallback when the format has none.
    for (QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            m_separator = QString(c);
            m_separatorChar = c.unicode();
            break;
        }
    }
    if (m_separator.isEmpty()) {
        m_separator = QStringLiteral("/");
        m_separatorChar = u'/';
    }

    // Learn the currency form from a sample, then reproduce it exactly.
    const QString one = m_locale.toCurrencyString(1.0);
    // The currency's decimals are counted as the digits after the decimal point in the form of 1:
    // "$1.00" gives 2, and a form without a point gives 0.
    const qsizetype point = one.indexOf(m_locale.decimalPoint());
    m_currencyDigits = 0;
    if (point >= 0) {
        for (qsizetype i = point + 1; i < one.size() && one[i].isDigit(); ++i)
            ++m_currencyDigits;
    }
    const double sampleValue = 1234567.0;
    const QString sampleNumber = m_locale.toString(sampleValue, 'f', m_currencyDigits);
    const QString positive = m_locale.toCurrencyString(sampleValue);
    const QString negative = m_locale.toCurrencyString(-sampleValue);
    // The sample number, formatted by the locale with the same decimals, is looked up inside both
    // currency forms. Whatever lies before and after it becomes the prefix and suffix, such as
    // "-$" in front of a negative amount.
    const qsizetype p = positive.indexOf(sampleNumber);
    const qsizetype n = negative.indexOf(sampleNumber);
    if (p >= 0 && n >= 0) {
        m_currencyPrefix = positive.left(p);
        m_currencySuffix = positive.mid(p + sampleNumber.size());
        m_negativePrefix = negative.left(n);
        m_negativeSuffix = negative.mid(n + sampleNumber.size());
    } else {
        // A form the sample does not reveal: the symbol in front.
        m_currencyPrefix = m_locale.currencySymbol();
        // Both suffixes stay empty in this case.
        m_negativePrefix = u'-' + m_currencyPrefix;
    }
}

RegionalSettings RegionalSettings::current() {
    return RegionalSettings(QLocale());
}

QString RegionalSettings::formatShortDate(QDate date) const {
    return m_locale.toString(date, m_shortFormat);
}

// The order is always month, day, year, whatever the locale's order; only the separator is
// regional.
QString RegionalSettings::formatListDate(QDate date) const {
    QString out;
    out.reserve(10);
    out += QString::number(date.month()).rightJustified(2, u'0');
    out += m_separator;
    out += QString::number(date.day()).rightJustified(2, u'0');
    out += m_separator;
    out += QString::number(date.year()).rightJustified(4, u'0');
    return out;
}

template <typename Char>
std::optional<QDate> RegionalSettings::parseDate(const Char* text, qsizetype length) const {
    // Only ASCII spaces are trimmed, not tabs.
    qsizetype begin = 0;
    qsizetype end = length;
    while (begin < end && text[begin] == Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == Char(' '))
        --end;

    int values[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int groups = 0;
    qsizetype i = begin;
    // Reads up to three digit groups of one to four digits each, separated by "/", "-" or the
    // locale's separator. A fifth digit, an empty group (as in a trailing "/"), a fourth group or
    // any other character rejects the text.
    while (true) {
        if (groups == 3)
            return std::nullopt;
        int value = 0;
        int count = 0;
        while (i < end && text[i] >= Char('0') && text[i] <= Char('9')) {
            if (count == 4)
                return std::nullopt;
            value = value * 10 + int(text[i] - Char('0'));
            ++count;
            ++i;
        }
        if (count == 0)
            return std::nullopt;
        values[groups] = value;
        digits[groups] = count;
        ++groups;
        if (i == end)
            break;
        // A byte converts to the code point with the same number, so ASCII separators match in
        // byte text too.
        const auto c = char16_t(text[i]);
        if (c != u'/' && c != u'-' && c != m_separatorChar)
            return std::nullopt;
        ++i;
    }

    int year = 0, month = 0, day = 0;
    if (groups == 3) {
        // A first group of three or four digits means year-month-day in every locale, so
        // "2024-03-14" gives March 14, 2024. Otherwise the locale order assigns the first two
        // groups, so "14.3.24" in day-month-year order also gives March 14, 2024.
        if (digits[0] > 2 || m_order == DateOrder::YearMonthDay) {
            if (digits[1] > 2 || digits[2] > 2)
                return std::nullopt;
            year = windowYear(values[0], digits[0]);
            month = values[1];
            day = values[2];
        } else {
            // Day and month take at most two digits each; only the year may run to four.
            if (digits[0] > 2 || digits[1] > 2)
                return std::nullopt;
            if (m_order == DateOrder::DayMonthYear) {
                day = values[0];
                month = values[1];
            } else {
                month = values[0];
                day = values[1];
            }
            year = windowYear(values[2], digits[2]);
        }
    } else if (groups == 2) {
        if (digits[0] > 2 || digits[1] > 2)
            return std::nullopt;
        if (m_order == DateOrder::DayMonthYear) {
            day = values[0];
            month = values[1];
        } else {
            month = values[0];
            day = values[1];
        }
        // A date without a year takes the year of Clock::today(), so a fixed clock makes the
        // result predictable.
        year = Clock::today().year();
    } else {
        return std::nullopt;
    }
    // QDate::isValid rejects impossible days such as February 31. Year 0, which "0000-01-01"
    // produces, is rejected explicitly.
    if (year < 1 || !QDate::isValid(year, month, day))
        return std::nullopt;
    return QDate(year, month, day);
}

std::optional<QDate> RegionalSettings::readDate(QStringView text) const {
    return parseDate(text.utf16(), text.size());
}

std::optional<QDate> RegionalSettings::readDate(QByteArrayView text) const {
    return parseDate(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

QString RegionalSettings::formatCurrency(qint64 tenThousandths) const {
    const bool negative = tenThousandths < 0;
    // Magnitude as unsigned so that the most negative value is safe.
    quint64 magnitude = negative ? quint64(0) - quint64(tenThousandths) : quint64(tenThousandths);
    // Decimals are capped at four, the precision of the stored amount. scale is the part to drop,
    // so two decimals give a scale of 100.
    const int digits = qBound(0, m_currencyDigits, 4);
    quint64 scale = 1;
    for (int i = digits; i < 4; ++i)
        scale *= 10;
    // Round to the currency's decimals, halves away from zero.
    quint64 units = magnitude / scale;
    // Halves round away from zero because the magnitude is rounded before the sign is applied.
    // 12350 (1.2350) leaves remainder 50, and 50 * 2 >= 100, so units become 124, giving "1.24";
    // 12345 gives "1.23".
    if ((magnitude % scale) * 2 >= scale)
        ++units;
    quint64 fractionScale = 1;
    for (int i = 0; i < digits; ++i)
        fractionScale *= 10;
    const quint64 whole = units / fractionScale;
    const quint64 fraction = units % fractionScale;

    QString number = groupDigits(QString::number(whole));
    if (digits > 0) {
        number += u'.';
        number += QString::number(fraction).rightJustified(digits, u'0');
    }
    // An amount that rounds to zero, such as -49 (-0.0049), takes the positive form, so "-0.00"
    // never appears.
    if (negative && units != 0)
        return m_negativePrefix + number + m_negativeSuffix;
    return m_currencyPrefix + number + m_currencySuffix;
}

QString RegionalSettings::monthName(int month) const {
    return m_locale.monthName(month, QLocale::LongFormat);
}

QString RegionalSettings::weekdayAbbreviation(int weekdaySundayZero) const {
    // Qt numbers the days from 1 (Monday) to 7 (Sunday), so only Sunday (0) needs mapping; 1 to 6
    // carry over unchanged.
    const int qtDay = weekdaySundayZero == 0 ? 7 : weekdaySundayZero;
    return m_locale.dayName(qtDay, QLocale::ShortFormat);
}

// The general date shows the long time without a time zone: Qt's long time
// format ends with one ("t"), which the date and time of a printout do not
// need. Quoted literal text is kept as it is.
static QString TimeFormatWithoutZone(const QString& format) {
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // The flag toggles before the test, so both quote marks are kept along with the text
        // between them. Only unquoted "t" letters are dropped, and simplified() closes the blank
        // they leave.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            kept.append(c);
    }
    return kept.simplified();
}

QString RegionalSettings::formatGeneralDateTime(const QDateTime& moment) const {
    // The date uses the four-digit short format, not the locale's own short format.
    return m_locale.toString(moment.date(), m_shortFormat) + u' ' +
           m_locale.toString(moment.time(),
                             TimeFormatWithoutZone(m_locale.timeFormat(QLocale::LongFormat)));
}

QString RegionalSettings::formatMediumDate(QDate date) const {
    return m_locale.toString(date, QLocale::LongFormat);
}
