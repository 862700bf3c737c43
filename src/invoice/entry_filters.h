#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

class RegionalSettings;

// Characters each filtered field accepts (backspace is added by KeyFilter).
namespace AllowedKeys {
// Qty, Price and Discount of the main window; Tax_Rate and the beginning
// invoice number of the settings window.
inline constexpr QStringView Amount = u"0123456789.";
// Shipping and Salestax of the main window: negative amounts allowed.
inline constexpr QStringView SignedAmount = u"0123456789.-";
// Inv_Date of the main window; the two dates of the find dialog.
inline constexpr QStringView Date = u"0123456789/-";
// The invoice-number range of the find dialog.
inline constexpr QStringView WholeNumber = u"0123456789";
} // namespace AllowedKeys

inline constexpr QChar Backspace = QChar(8);

// The typed character when it is in `allowed` (letters compared without
// regard to case) or is a backspace that is allowed; otherwise nothing, and
// the caller sounds the beep and drops the key. Checks single characters
// only: a second point or a misplaced minus gets through.
std::optional<QChar> KeyFilter(QChar character, QStringView allowed, bool allowBackspace);

// Amounts are typed, shown, printed and stored with the decimal point "."
// in every region. The key a user of the region types for a decimal
// separator (the comma in de_DE and fr_FR) types that "." in a field that
// takes amounts, so that "45,50" gives 45.50 and never 4550; any other
// character is returned unchanged.
QChar AmountFieldCharacter(QChar typed, const RegionalSettings& regional);

// KeyFilter under the user's regional settings: in a field whose set holds
// "." the character is first taken through AmountFieldCharacter; in a date
// field (its set holds "/") the region's own date separator, such as the "."
// of de_DE, is accepted as well. Returns the character to type (which may
// differ from the one typed), or nothing.
std::optional<QChar> KeyFilter(QChar character, QStringView allowed, bool allowBackspace,
                               const RegionalSettings& regional);

// A number written with the region's separators, as it arrives when pasted
// or typed into an amount box ("45,50" or "1.234,56" in de_DE), in the
// program's form ("45.50", "1234.56"): blanks around it, a sign before or
// after it, the region's thousands separators in its integer part and one
// decimal separator with digits only after it. Any other text, and every
// text in a region whose decimal separator is ".", is returned unchanged.
QString ProgramAmountText(const QString& text, const RegionalSettings& regional);

// The e-mail address check: at least 6 characters; none of the blank and
// !#$%^&*()=+{}[]|\;:'/?>,<" ; an "@" whose rest is not a number from 1 to
// 32767 (rounded, halves to even) and holds a "."; no ".." anywhere.
bool IsValidEmail(QStringView text);

// Whether the invoice date field holds a calendar date under the user's
// regional settings (an empty text does not).
bool IsValidInvoiceDate(QStringView text, const RegionalSettings& regional);

// Choosing a term of purchase ticks the paid box when its text contains
// "CASH", "CHECK", "MONEY ORDER" or "CREDIT CARD", exactly so, in capitals.
bool TermMarksPaid(QStringView term);
