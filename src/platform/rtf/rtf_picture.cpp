/*
 * Turns the bytes gathered from a picture group into an image and works out the size it is shown
 * at. Picture collects hex or raw bytes up to a byte cap, and decodePicture then picks a decoder
 * by kind. A DIB gets a made-up BMP file header so the image reader can load it, and metafiles are
 * scanned record by record for their first embedded DIB. Every path checks the pixel size against
 * the limits before pixels are built.
 */
#include "platform/rtf/rtf_picture.h"

#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_limits.h"
#include "platform/rtf/rtf_tokenizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

namespace rtf {

namespace {

// The area is computed in 64 bits so that the product of two large ints cannot overflow before it
// is compared.
bool acceptableSize(QSize size) {
    return size.isValid() && !size.isEmpty() && size.width() <= limits::maxPictureSide &&
           size.height() <= limits::maxPictureSide &&
           qint64(size.width()) * size.height() <= limits::maxPicturePixels;
}

QImage readBounded(const QByteArray& encoded, const char* format) {
    QBuffer buffer;
    buffer.setData(encoded);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The header size is checked before reading so that no pixels are allocated for a declared
    // size over the limits; an invalid size from the reader also refuses the picture.
    if (!acceptableSize(reader.size()))
        return {};
    const QImage image = reader.read();
    // Checked again because the decoded image may differ from what the header declared.
    return acceptableSize(image.size()) ? image : QImage();
}

// Not bounds-checked: callers first make sure the four bytes at offset exist.
quint32 readLittle32(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

quint16 readLittle16(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint16>(data.constData() + offset);
}

// A device-independent bitmap is a BMP file without its 14-byte file header;
// the header's only real content is where the pixels start.
QImage decodeDib(const QByteArray& dib) {
    if (dib.size() < 12)
        return {};
    const quint32 headerSize = readLittle32(dib, 0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return {};
    quint64 paletteBytes = 0;
    // A 12-byte core header keeps the bit count at offset 10 with 3-byte palette entries, so 8
    // bits gives 256 * 3 = 768 bytes.
    if (headerSize == 12) {
        const quint16 bits = readLittle16(dib, 10);
        paletteBytes = bits <= 8 ? (quint64(1) << bits) * 3 : 0;
    } else {
        if (dib.size() < 36)
            return {};
        const quint16 bits = readLittle16(dib, 14);
        const quint32 compression = readLittle32(dib, 16);
        const quint32 used = readLittle32(dib, 32);
        // A used-colour count of zero means the full palette for the bit depth, so 8 bits gives
        // 256 entries of 4 bytes, 1024 bytes.
        quint64 entries = used != 0 ? used : (bits <= 8 ? quint64(1) << bits : 0);
        paletteBytes = entries * 4;
        if (compression == 3 && headerSize == 40)
            paletteBytes += 12; // the three colour masks
    }
    // For example, a 40-byte header with a 1024-byte palette puts the pixels at 14 + 40 + 1024 =
    // 1078.
    const quint64 offset = 14 + quint64(headerSize) + paletteBytes;
    // The built file is the DIB plus 14 bytes, so the pixel offset may not point past its end.
    if (offset > quint64(dib.size()) + 14)
        return {};
    QByteArray file;
    file.reserve(dib.size() + 14);
    // The 14 header bytes are "BM", the total size, four reserved zero bytes and the pixel offset.
    file.append("BM");
    char field[4];
    qToLittleEndian<quint32>(quint32(dib.size() + 14), field);
    file.append(field, 4);
    file.append(4, '\0');
    qToLittleEndian<quint32>(quint32(offset), field);
    file.append(field, 4);
    file.append(dib);
    return readBounded(file, "BMP");
}

// A device-dependent bitmap: rows of raw pixels, top row first, each row
// padded to widthBytes. Monochrome, 24- and 32-bit bitmaps are shown.
QImage decodeDdb(const Picture& picture) {
    const int width = picture.pixelWidth;
    const int height = picture.pixelHeight;
    if (!acceptableSize(QSize(width, height)))
        return {};
    const int bits = picture.bitsPerPixel;
    if (bits != 1 && bits != 24 && bits != 32)
        return {};
    // At width 10 and 24 bits a row needs (240 + 7) / 8 = 30 bytes; without widthBytes it is
    // rounded up to 16-bit words, also 30, while 1 bit at width 10 gives 2.
    const qint64 minimumRow = (qint64(width) * bits + 7) / 8;
    const qint64 rowBytes =
        picture.widthBytes > 0 ? picture.widthBytes : ((qint64(width) * bits + 15) / 16) * 2;
    // Rows shorter than their pixels, or data too short for every row, are refused.
    if (rowBytes < minimumRow || rowBytes * height > picture.data.size())
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const auto* data = reinterpret_cast<const uchar*>(picture.data.constData());
    for (int y = 0; y < height; ++y) {
        const uchar* row = data + rowBytes * y;
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            if (bits == 1) {
                // The high bit is the leftmost pixel; a set bit is white.
                const bool set = row[x / 8] & (0x80 >> (x % 8));
                out[x] = set ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            } else {
                // Pixels are stored blue, green, red; at 32 bits the fourth byte is not read.
                const uchar* pixel = row + qsizetype(x) * (bits / 8);
                out[x] = qRgb(pixel[2], pixel[1], pixel[0]);
            }
        }
    }
    return image;
}

// The first bitmap that a Windows metafile draws (StretchDIBits, DIBBitBlt,
// DIBStretchBlt records), which is all a pasted picture's metafile holds.
QImage decodeWindowsMetafile(const QByteArray& data) {
    constexpr qsizetype headerBytes = 18;
    if (data.size() < headerBytes)
        return {};
    // The header size at offset 2 counts 16-bit words; a value under 18 bytes falls back to 18.
    qsizetype offset = qsizetype(readLittle16(data, 2)) * 2; // header size in words
    if (offset < headerBytes)
        offset = headerBytes;
    while (offset + 6 <= data.size()) {
        const quint64 recordBytes = quint64(readLittle32(data, offset)) * 2;
        const quint16 function = readLittle16(data, offset + 4);
        // Each record's size is in words at offset 0 and its function at 4; a zero function ends
        // the file, and the 6-byte minimum makes sure the loop moves forward.
        if (recordBytes < 6 || recordBytes > quint64(data.size() - offset) || function == 0)
            return {};
        qsizetype parameters = -1;
        if (function == 0x0F43) // StretchDIBits
            parameters = 22;
        else if (function == 0x0B41) // DIBStretchBlt
            parameters = 20;
        else if (function == 0x0940) // DIBBitBlt
            parameters = 16;
        // parameters is the byte count of fixed fields before the DIB; whatever follows in the
        // record is decoded, and a failed decode just moves on to the next record.
        if (parameters >= 0 && qsizetype(recordBytes) > 6 + parameters) {
            const QImage image = decodeDib(
                data.mid(offset + 6 + parameters, qsizetype(recordBytes) - 6 - parameters));
            if (!image.isNull())
                return image;
        }
        offset += qsizetype(recordBytes);
    }
    return {};
}

// The first bitmap that an enhanced metafile draws (EMR_STRETCHDIBITS).
QImage decodeEnhancedMetafile(const QByteArray& data) {
    qsizetype offset = 0;
    while (offset + 8 <= data.size()) {
        const quint32 type = readLittle32(data, offset);
        const quint64 recordBytes = readLittle32(data, offset + 4);
        // EMF records give their type and their size in bytes.
        if (recordBytes < 8 || recordBytes > quint64(data.size() - offset) || type == 14)
            return {}; // 14: end of file
        if (type == 81 && recordBytes >= 80) {
            const quint64 infoAt = readLittle32(data, offset + 48);
            const quint64 infoBytes = readLittle32(data, offset + 52);
            const quint64 bitsAt = readLittle32(data, offset + 56);
            const quint64 bitsBytes = readLittle32(data, offset + 60);
            // The offsets at 48 to 60 are relative to the record start; the bitmap info and the
            // bits must both lie inside the record and are joined into one DIB.
            if (infoAt + infoBytes <= recordBytes && bitsAt + bitsBytes <= recordBytes) {
                QByteArray dib = data.mid(offset + qsizetype(infoAt), qsizetype(infoBytes));
                dib.append(data.mid(offset + qsizetype(bitsAt), qsizetype(bitsBytes)));
                const QImage image = decodeDib(dib);
                if (!image.isNull())
                    return image;
            }
        }
        offset += qsizetype(recordBytes);
    }
    return {};
}

} // namespace

void Picture::appendByte(char byte, qsizetype byteBudget) {
    if (tooLarge)
        return;
    // Once the cap is reached, the data is released and tooLarge stops all later bytes, so data
    // never holds more than the cap.
    if (data.size() >= qMin(byteBudget, limits::maxPictureBytes)) {
        tooLarge = true;
        data.clear();
        data.squeeze();
        return;
    }
    data.append(byte);
}

void Picture::appendHex(QByteArrayView text, qsizetype byteBudget) {
    for (const char c : text) {
        const int value = hexDigitValue(c);
        if (value < 0)
            continue;
        // Two digits make a byte, high nibble first, so "4F" gives 79; a lone digit waits across
        // calls, which lets a byte span separate text tokens.
        if (m_pendingNibble < 0) {
            m_pendingNibble = value;
        } else {
            appendByte(char(m_pendingNibble * 16 + value), byteBudget);
            m_pendingNibble = -1;
        }
    }
}

void Picture::appendBinary(QByteArrayView bytes, qsizetype byteBudget) {
    for (const char c : bytes)
        appendByte(c, byteBudget);
}

QImage decodePicture(const Picture& picture) {
    // Unknown and Unsupported kinds fall to the default and give a null image, just like dropped
    // or empty data.
    if (picture.tooLarge || picture.data.isEmpty())
        return {};
    switch (picture.kind) {
    case PictureKind::Png:
        return readBounded(picture.data, "PNG");
    case PictureKind::Jpeg:
        return readBounded(picture.data, "JPEG");
    case PictureKind::DeviceIndependentBitmap:
        return decodeDib(picture.data);
    case PictureKind::DeviceBitmap:
        return decodeDdb(picture);
    case PictureKind::WindowsMetafile:
        return decodeWindowsMetafile(picture.data);
    case PictureKind::EnhancedMetafile:
        return decodeEnhancedMetafile(picture.data);
    default:
        return {};
    }
}

QSizeF displaySize(const Picture& picture, const QImage& image) {
    double width = picture.goalWidthTwips > 0 ? richtext::twipsToPixels(picture.goalWidthTwips)
                                              : image.width();
    double height = picture.goalHeightTwips > 0 ? richtext::twipsToPixels(picture.goalHeightTwips)
                                                : image.height();
    // Scales are clamped to 1–1000 percent, so a goal width of 1440 twips at scale 50 shows at
    // half of twipsToPixels(1440); each side is then clamped to 1–20000.
    width *= qBound(1, picture.scaleX, 1000) / 100.0;
    height *= qBound(1, picture.scaleY, 1000) / 100.0;
    return {qBound(1.0, width, 20000.0), qBound(1.0, height, 20000.0)};
}

} // namespace rtf
