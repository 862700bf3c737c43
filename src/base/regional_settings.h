#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>

// The user's regional conventions: the short date form (always with a
// four-digit year), reading a typed text as a date, the currency form and
// month and weekday names. Built from the default QLocale; the C or POSIX
// locale (no regional settings chosen) means United States conventions.
class RegionalSettings {
public:
    enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

    explicit RegionalSettings(const QLocale& locale);

    // The conventions in force now (QLocale() with the en_US fallback).
    static RegionalSettings current();

    const QLocale& locale() const { return m_locale; }
    QString dateSeparator() const { return m_separator; }
    // The region's decimal separator ("," in de_DE and fr_FR). Amounts are
    // always written and read with "." (see formatCurrency); this is the
    // key that users of the region type for it.
    QString decimalSeparator() const { return m_locale.decimalPoint(); }
    // The region's thousands separator ("." in de_DE, a narrow blank in
    // fr_FR), which pasted amounts may carry.
    QString groupSeparator() const { return m_locale.groupSeparator(); }

    // The locale's short date form with a four-digit year ("M/d/yyyy").
    QString shortDateFormat() const { return m_shortFormat; }
    QString formatShortDate(QDate date) const;

    // Month, day and year with two-digit month and day and a four-digit
    // year, joined by the date separator ("03/14/2024"): the date column of
    // the invoice list and the sales journal.
    QString formatListDate(QDate date) const;

    // Reads a text as a date: day, month and year in the locale's order
    // separated by "/", "-" or the locale's own separator; or year-month-day;
    // or the locale's order without a year (the current year). Two-digit
    // years map 00-29 to 2000-2029 and 30-99 to 1930-1999. Surrounding
    // blanks are ignored. Returns nothing when the text is not a date.
    std::optional<QDate> readDate(QStringView text) const;
    std::optional<QDate> readDate(QByteArrayView text) const;
    bool readsAsDate(QStringView text) const { return readDate(text).has_value(); }

    // The currency form of an amount held in ten-thousandths, rounded to the
    // currency's decimals with halves away from zero. Exact at any size.
    // The symbol, its place, the negative form and the number of decimals
    // are the region's; the number itself is written as every other amount
    // of the program, on the screen, on paper and in the files: "." before
    // the decimals and "," between thousands (de_DE: "1,347.95 €"), so that
    // an invoice never mixes two conventions.
    QString formatCurrency(qint64 tenThousandths) const;

    QString monthName(int month) const;                       // 1..12, full
    QString weekdayAbbreviation(int weekdaySundayZero) const; // 0 = Sunday
    QString formatGeneralDateTime(const QDateTime& moment) const;
    QString formatMediumDate(QDate date) const;

private:
    template <typename Char>
    std::optional<QDate> parseDate(const Char* text, qsizetype length) const;

    QLocale m_locale;
    DateOrder m_order = DateOrder::MonthDayYear;
    QString m_separator;
    QString m_shortFormat;
    char16_t m_separatorChar = u'/';
    // Currency template: text before and after the number, for positive
    // and negative amounts, and the number of decimals.
    QString m_currencyPrefix, m_currencySuffix;
    QString m_negativePrefix, m_negativeSuffix;
    int m_currencyDigits = 2;
};
