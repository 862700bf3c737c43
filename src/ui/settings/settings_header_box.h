#pragma once

#include <QString>
#include <QTextEdit>

// The box that holds the printed invoice header. Until the platform's
// rich-text control is available this is a plain text box.
using HeaderBox = QTextEdit;

// Replaces the box's document with the file at `path`; a missing or
// unreadable file leaves the box empty.
void LoadHeaderBox(HeaderBox& box, const QString& path);
