// Replaced by the rich-text reader and writer.
