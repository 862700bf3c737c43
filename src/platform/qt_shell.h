#pragma once

#include "platform/shell.h"

class QtShell : public Shell {
public:
    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
};
