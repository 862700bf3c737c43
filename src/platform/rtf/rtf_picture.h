#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// A {\pict ...} group: its kind, sizes and data as the reader gathers them,
// and its decoding into an image.
namespace rtf {

enum class PictureKind {
    Unknown,
    Png,
    Jpeg,
    DeviceIndependentBitmap,
    DeviceBitmap,
    WindowsMetafile,
    EnhancedMetafile,
    Unsupported
};

struct Picture {
    PictureKind kind = PictureKind::Unknown;
    QByteArray data;
    bool tooLarge = false;   // data exceeded the cap and was dropped
    int pixelWidth = 0;      // \picw
    int pixelHeight = 0;     // \pich
    int goalWidthTwips = 0;  // \picwgoal
    int goalHeightTwips = 0; // \pichgoal
    int scaleX = 100;        // \picscalex, percent
    int scaleY = 100;
    int bitsPerPixel = 1; // \wbmbitspixel
    int widthBytes = 0;   // \wbmwidthbytes

    // Adds hexadecimal text; other characters are ignored.
    void appendHex(QByteArrayView text, qsizetype byteBudget);
    // Adds raw bytes of \binN.
    void appendBinary(QByteArrayView bytes, qsizetype byteBudget);

private:
    void appendByte(char byte, qsizetype byteBudget);
    int m_pendingNibble = -1;
};

// The picture as an image; null for kinds we do not show, broken data, or
// images larger than the pixel cap. Metafiles are shown when they hold a
// bitmap (as pasted pictures do); drawings in them are not rendered.
QImage decodePicture(const Picture& picture);

// The size the picture is shown at, in the document's logical pixels.
QSizeF displaySize(const Picture& picture, const QImage& image);

} // namespace rtf
