// Replaced by the invoice rules.
