/*
 * Writes a deterministic customer file for benchmarks. Each line's choices come from a SplitMix64
 * mixer seeded by the seed XORed with the line index, so a line never depends on the lines before
 * it. The word helper advances the caller's random state as it picks syllables, so the order of
 * calls in WriteCustomerFile fixes the output. Each record goes through EncodeCustomerLine, gets a
 * CRLF, and is buffered into blocks of about a megabyte.
 */
#include "customer_generator.h"

#include "store/customer_store.h"

#include <QFile>

#include <array>

namespace {

constexpr std::array Syllables{"ka",  "lo", "mi", "ren", "sa",  "to", "vel", "na",
                               "dor", "is", "an", "be",  "cor", "du", "el",  "fa"};
constexpr std::array Streets{"Main St", "Oak Ave", "Harbor Lane", "Mill Road", "Cedar Rd"};
constexpr std::array Cities{"Springfield, IL", "Madison, WI", "Portland, OR", "Austin, TX"};

// SplitMix64 for the choices.
quint64 mix(quint64 value) {
    value += 0x9E3779B97F4A7C15ULL;
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
    return value ^ (value >> 31);
}

// Mixes `random` once per syllable and leaves it advanced for the caller, so two syllables consume
// two mixes.
QString word(quint64& random, int syllables) {
    QString text;
    for (int i = 0; i < syllables; ++i) {
        random = mix(random);
        text += QLatin1String(Syllables[random % Syllables.size()]);
    }
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

qint64 WriteCustomerFile(const QString& path, qint64 lineCount, quint64 seed) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    QByteArray block;
    for (qint64 i = 0; i < lineCount; ++i) {
        // Each line starts from its own state, so line i is the same whatever the line count.
        quint64 random = mix(seed ^ quint64(i));
        const QString first = word(random, 2);
        const QString last = word(random, 3);
        // One extra mix after the last name feeds the whole address: street number 100 to 9999, a
        // suite when the value is divisible by 4, the city from bits above 8 and the ZIP code
        // (10000 to 99998) from bits above 16.
        random = mix(random);
        const CustomerRecord record{
            {first + u' ' + last,
             QString::number(100 + random % 9900) + u' ' + QLatin1String(Streets[random % 5]),
             random % 4 == 0 ? QStringLiteral("Suite ") + QString::number(random % 900) : QString(),
             QLatin1String(Cities[(random >> 8) % 4]) + QStringLiteral("  ") +
                 QString::number(10000 + (random >> 16) % 89999)},
            first.toLower() + u'.' + last.toLower() + QStringLiteral("@example.com")};
        block += EncodeCustomerLine(record);
        block += "\r\n";
        // Flushing past 1 MiB bounds memory for any line count. A short write returns -1 and
        // leaves a partial file.
        if (block.size() > (1 << 20)) {
            if (file.write(block) != block.size())
                return -1;
            block.clear();
        }
    }
    // Writes the remainder, which is empty when lineCount is 0.
    if (file.write(block) != block.size())
        return -1;
    return file.size();
}
