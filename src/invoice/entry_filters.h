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
