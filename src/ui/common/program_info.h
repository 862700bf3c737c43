#pragma once

#include <QString>

// What the about window and the update check say about this program.
struct ProgramInfo {
    QString productName; // "Velloran"
    QString versionText; // major.minor.revision
    int majorVersion = VELLORAN_VERSION_MAJOR;
    QString programFolder; // ends with "/"
};
