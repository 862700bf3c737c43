#include "store/letterhead.h"

#include "store/business_settings.h"
#include "store/data_folder.h"
#include "store/windows1252.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <array>
#include <optional>

const QString HeaderFileName = QStringLiteral("header.rtf");
const QString FactoryHeaderFileName = QStringLiteral("header.sav");

namespace {

// SHA-256 of every factory letterhead the program has installed, so that a
// data folder made by an earlier version is recognised without its
// header.sav.
constexpr std::array<const char*, 2> FactoryHeaderDigests{
    // "Your Business Name", 123 Main Street (first releases).
    "3ee4daef0d810b9d5b60c804573d531741487e6955dc1927b8236caf5deeb9d8",
    // The example business, Harbor Lane Supply Co.
    "35b6a70b6141fd8204922f2ba200d3a61a1cd003e91aad8180bebc45dc6b7590",
};

// At most this much of header.rtf is compared: a factory letterhead is a
// few kilobytes, and a large file is the user's own.
constexpr qint64 LargestFactoryHeader = 1 << 20;

std::optional<QByteArray> ReadSmallFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFactoryHeader)
        return std::nullopt;
    return file.readAll();
}

// Text for a Rich Text Format group: the three special characters escaped,
// Windows-1252 characters as \'hh, others as \uN with "?" for readers that
// do not know them, control characters as blanks.
QByteArray RtfText(const QString& text) {
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20) {
            out += ' ';
        } else if (u < 0x80) {
            out += char(u);
        } else if (const unsigned char byte = Windows1252::fromUnicode(u); byte >= 0x80) {
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

QString Trimmed(const QString& text) {
    return text.trimmed();
}

QString CityLine(const BusinessSettings& business) {
    const QString city = Trimmed(business.City);
    QString rest = Trimmed(business.State);
    const QString zip = Trimmed(business.ZipCode);
    if (!zip.isEmpty())
        rest += (rest.isEmpty() ? QString() : QStringLiteral(" ")) + zip;
    if (city.isEmpty() || rest.isEmpty())
        return city + rest;
    return city + QStringLiteral(", ") + rest;
}

QString PhoneLine(const BusinessSettings& business) {
    QStringList parts;
    if (const QString phone = Trimmed(business.Phone); !phone.isEmpty())
        parts.append(QStringLiteral("Phone ") + phone);
    if (const QString fax = Trimmed(business.Fax); !fax.isEmpty())
        parts.append(QStringLiteral("Fax ") + fax);
    return parts.join(QStringLiteral(" \u00B7 "));
}

} // namespace

bool IsFactoryHeader(const DataFolder& folder, const QString& programFolder) {
    const std::optional<QByteArray> header = ReadSmallFile(folder.filePath(HeaderFileName));
    if (!header || header->isEmpty())
        return false;
    QStringList copies{folder.filePath(FactoryHeaderFileName)};
    if (!programFolder.isEmpty())
        copies.append(DataFolder(programFolder).filePath(FactoryHeaderFileName));
    for (const QString& copy : std::as_const(copies))
        if (ReadSmallFile(copy) == header)
            return true;
    const QByteArray digest = QCryptographicHash::hash(*header, QCryptographicHash::Sha256).toHex();
    for (const char* known : FactoryHeaderDigests)
        if (digest == known)
            return true;
    return false;
}

QByteArray LetterheadRtf(const BusinessSettings& business) {
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                     "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n"
                     "{\\colortbl ;\\red31\\green56\\blue100;\\red89\\green89\\blue89;}\r\n"
                     "\\viewkind4\\uc1\r\n";
    if (const QString company = Trimmed(business.Company); !company.isEmpty())
        rtf += "\\pard\\qc\\sa40\\cf1\\b\\f1\\fs40 " + RtfText(company) + "\\b0\\par\r\n";
    for (const QString& line : {Trimmed(business.Address), CityLine(business), PhoneLine(business)})
        if (!line.isEmpty())
            rtf += "\\pard\\qc\\cf2\\f0\\fs20 " + RtfText(line) + "\\par\r\n";
    return rtf + "\\pard\\cf0\\fs20\\par\r\n}\r\n";
}
