// Replaced by the report logic.
