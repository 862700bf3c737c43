/*
 * Plays a sound from the program folder when the path names an existing file, then processes
 * pending events.
 */
#include "ui/lists/play_sound_file.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QFileInfo>

void PlaySoundFile(Platform& platform, const QString& programFolder, const QString& name) {
    const QString path = programFolder + name;
    if (!QFileInfo(path).isFile())
        return;
    platform.sound.playFile(path);
    QCoreApplication::processEvents();
}
