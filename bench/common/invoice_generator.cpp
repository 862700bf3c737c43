/*
 * Generates benchmark invoices deterministically. LineMaker::make seeds a fresh Random from the
 * seed and the line's position, so each line depends only on the seed, the position and the line
 * count. This lets GenerateInvoiceRecord rebuild any single line without writing the file. make
 * fills one fixed array of field strings, which is reused between calls. WriteInvoiceFile joins
 * those fields as quoted, comma-separated text with CRLF line ends and writes it in blocks of
 * about 4 MiB. Roughly 3% of lines come out as DELETED.
 */
#include "invoice_generator.h"

#include <QDate>
#include <QFile>

#include <array>
#include <string>

namespace {

// SplitMix64: small, fast and good enough for test data.
class Random {
public:
    explicit Random(quint64 seed) : m_state(seed) {}
    // Adds the fixed increment to the state first and then scrambles the result, so even a zero
    // seed gives varied output.
    quint64 next() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Result in [0, n) by modulo, so n must be positive.
    int below(int n) { return int(next() % quint64(n)); }
    // True when below(100) falls under `percent`; chance(3), for example, is true for 0, 1 or 2.
    bool chance(int percent) { return below(100) < percent; }

private:
    quint64 m_state;
};

constexpr const char* FirstNames[] = {"James", "Mary",    "Robert", "Patricia", "John",
                                      "Linda", "Michael", "Elena",  "David",    "Sofia",
                                      "Omar",  "Hannah",  "Kenji",  "Grace",    "Lucas"};
constexpr const char* LastNames[] = {"Smith",  "Johnson",   "Williams", "Brown",  "Jones",
                                     "Garcia", "Miller",    "Davis",    "Novak",  "Okafor",
                                     "Tanaka", "Lindqvist", "O'Brien",  "Moreau", "Silva"};
constexpr const char* Companies[] = {
    "Acme Hardware",       "Blue River Cafe", "Northwind Traders",     "Summit Dental",
    "Maple Street Bakery", "Keystone Auto",   "Greenleaf Landscaping", "Harbor Books"};
constexpr const char* Streets[] = {"Main St",     "Oak Ave",   "Elm Street", "Cedar Rd",
                                   "Lakeview Dr", "Mill Road", "2nd Avenue", "Pine Ct"};
constexpr const char* Cities[] = {"Springfield, IL", "Madison, WI", "Portland, OR", "Austin, TX",
                                  "Burlington, VT",  "Boise, ID",   "Albany, NY",   "Tucson, AZ"};
// The empty entry leaves the salesperson field blank for about one invoice in four.
constexpr const char* SalesPersons[] = {"Ardo", "Mirel", "Dana", ""};
constexpr const char* Terms[] = {"NET 30 (SIGNATURE)",
                                 "VISA (CREDIT CARD)",
                                 "Cash/Check/Money Order",
                                 "2% 10 NET 30 (SIGNATURE)",
                                 "C.O.D.",
                                 "MASTERCARD (CREDIT CARD)"};
struct Product {
    const char* number;
    const char* name;
    int cents;
};
constexpr Product Products[] = {{"HW-1001", "Claw hammer, 16 oz", 1495},
                                {"HW-1002", "Screwdriver set, 6 pc", 2250},
                                {"PT-2001", "Interior paint, 1 gal", 3199},
                                {"PT-2002", "Paint roller kit", 1275},
                                {"EL-3001", "LED bulb, 60 W equivalent", 495},
                                {"EL-3002", "Extension cord, 25 ft", 1899},
                                {"GD-4001", "Garden hose, 50 ft", 2995},
                                {"GD-4002", "Pruning shears", 1649},
                                {"SV-5001", "Installation labour (hour)", 6500},
                                {"SV-5002", "Delivery", 2500},
                                {"PL-6001", "PVC pipe, 10 ft", 799},
                                {"PL-6002", "Faucet cartridge", 2499}};

// Collects the digits least significant first, then appends them reversed. The do-while still
// writes "0" for zero.
void appendNumber(std::string& out, qint64 value) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (n > 0)
        out += digits[--n];
}

// Cents in the display form "1,234.56".
void appendAmount(std::string& out, qint64 cents) {
    if (cents < 0) {
        out += '-';
        cents = -cents;
    }
    const std::string whole = std::to_string(cents / 100);
    for (size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            out += ',';
        out += whole[i];
    }
    out += '.';
    // Tenths digit, then hundredths, so 5 cents prints as ".05".
    out += char('0' + cents % 100 / 10);
    out += char('0' + cents % 10);
}

// Builds the fields of one line into reusable buffers.
class LineMaker {
public:
    // lineCount is used only to spread the dates.
    LineMaker(qint64 lineCount, quint64 seed) : m_lineCount(lineCount), m_seed(seed) {}

    // False for a DELETED line.
    bool make(qint64 position) {
        // Scaling the position before the XOR keeps neighbouring positions' streams apart. The
        // same triple of inputs always gives the same line.
        Random random(m_seed ^ (quint64(position) * 0xD6E8FEB86659FD93ULL));
        // Returns before the fields are cleared, so after a false result fields() still holds the
        // previous line.
        if (random.chance(3))
            return false;
        // Clearing is needed because optional fields (e-mail, suite, PO, discount, shipping, note)
        // would otherwise keep an earlier line's text.
        for (std::string& field : m_fields)
            field.clear();
        // Both names are drawn even for a company, because the e-mail uses them. The draw order
        // fixes every later value.
        const bool company = random.chance(40);
        const char* first = FirstNames[random.below(std::size(FirstNames))];
        const char* last = LastNames[random.below(std::size(LastNames))];
        m_fields[0] = random.chance(70) ? "PAID" : "NOT PAID";
        if (random.chance(80)) {
            m_fields[1] = first;
            m_fields[1] += '.';
            m_fields[1] += last;
            m_fields[1] += "@example.com";
        }
        if (company) {
            m_fields[2] = Companies[random.below(std::size(Companies))];
        } else {
            m_fields[2] = first;
            m_fields[2] += ' ';
            m_fields[2] += last;
        }
        appendNumber(m_fields[3], 100 + random.below(9900));
        m_fields[3] += ' ';
        m_fields[3] += Streets[random.below(std::size(Streets))];
        if (random.chance(25)) {
            m_fields[4] = "Suite ";
            appendNumber(m_fields[4], 100 + random.below(800));
        }
        m_fields[5] = Cities[random.below(std::size(Cities))];
        m_fields[5] += "  ";
        appendNumber(m_fields[5], 10000 + random.below(89999));

        // The day offset is (position - 1) * 4000 / lineCount; with 1,000,000 lines, position
        // 500,001 lands 2000 days after the start. A line count of 0 avoids the division.
        const qint64 span = 4000; // days from 2015 on, rising with the position
        const QDate date =
            QDate(2015, 1, 1).addDays(m_lineCount > 0 ? (position - 1) * span / m_lineCount : 0);
        // Month, day and year are written without leading zeros.
        appendNumber(m_fields[6], date.month());
        m_fields[6] += '/';
        appendNumber(m_fields[6], date.day());
        m_fields[6] += '/';
        appendNumber(m_fields[6], date.year());
        m_fields[7] = SalesPersons[random.below(std::size(SalesPersons))];
        if (random.chance(30)) {
            m_fields[8] = "PO-";
            appendNumber(m_fields[8], 10000 + random.below(90000));
        }
        m_fields[9] = Terms[random.below(std::size(Terms))];

        // Draws between 3 and 8 items.
        const int items = 3 + random.below(6);
        qint64 subtotal = 0;
        qint64 taxable = 0;
        for (int k = 0; k < InvoiceRecord::LineCount; ++k) {
            // Item k takes six fields starting at 10 + 6k; item 2, for example, uses fields 22 to
            // 27.
            std::string* line = &m_fields[size_t(10 + 6 * k)];
            if (k >= items) {
                // Unused item lines still get "N" in their tax-exempt field, and their other five
                // fields stay empty.
                line[5] = "N";
                continue;
            }
            const Product& product = Products[random.below(std::size(Products))];
            const int quantity = 1 + random.below(12);
            const qint64 extended = qint64(quantity) * product.cents;
            const bool exempt = random.chance(10);
            appendNumber(line[0], quantity);
            line[1] = product.number;
            line[2] = product.name;
            appendAmount(line[3], product.cents);
            appendAmount(line[4], extended);
            line[5] = exempt ? "Y" : "N";
            subtotal += extended;
            if (!exempt)
                taxable += extended;
        }
        // The discount is 5% of the subtotal, truncated: 12345 cents gives 617.
        const qint64 discount = random.chance(20) ? subtotal / 20 : 0;
        // Shipping is 750 to 2749 cents and is not taxed.
        const qint64 shipping = random.chance(50) ? 750 + random.below(2000) : 0;
        // Tax is 5% of the taxable amount less the discount, truncated: 10000 taxable with a 500
        // discount gives 475.
        const qint64 tax = (taxable - discount) * 5 / 100;
        appendAmount(m_fields[100], subtotal);
        // Discount and shipping fields stay empty when zero.
        if (discount > 0)
            appendAmount(m_fields[101], discount);
        appendAmount(m_fields[102], subtotal - discount);
        if (shipping > 0)
            appendAmount(m_fields[103], shipping);
        appendAmount(m_fields[104], tax);
        appendAmount(m_fields[105], subtotal - discount + shipping + tax);
        m_fields[106] = "Thank you for your business.";
        m_fields[107] = "Come back soon!";
        if (random.chance(10))
            m_fields[108] = "Deliver to the side entrance, please.";
        m_fields[109] = "Visit us on the web at www.harborlanesupply.com";
        return true;
    }

    // The reference stays valid only until the next call to make.
    const std::array<std::string, InvoiceRecord::FieldCount>& fields() const { return m_fields; }

private:
    qint64 m_lineCount;
    quint64 m_seed;
    std::array<std::string, InvoiceRecord::FieldCount> m_fields;
};

} // namespace

// If the file cannot be opened, the result has ok false and every count zero.
GeneratedInvoiceFile WriteInvoiceFile(const QString& path, qint64 lineCount, quint64 seed) {
    GeneratedInvoiceFile info;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return info;
    LineMaker maker(lineCount, seed);
    std::string block;
    // Reserving above the 4 MiB flush threshold lets the line that crosses it fit without
    // regrowing.
    block.reserve(5 << 20);
    bool ok = true;
    // Positions start at 1, as in GenerateInvoiceRecord.
    for (qint64 position = 1; position <= lineCount; ++position) {
        if (maker.make(position)) {
            const auto& fields = maker.fields();
            block += '"';
            for (int i = 0; i < InvoiceRecord::FieldCount; ++i) {
                if (i > 0)
                    block += "\",\"";
                block += fields[size_t(i)];
            }
            block += "\"\r\n";
            ++info.invoices;
            // Counts only the customer name or company (field 2) and the date (field 6).
            info.listTextBytes += qint64(fields[2].size() + fields[6].size());
        } else {
            block += "DELETED\r\n";
            ++info.deleted;
        }
        if (block.size() >= (4u << 20)) {
            // After one failed write, ok stays false and the short-circuit skips every later
            // write, though the lines are still generated.
            ok = ok && file.write(block.data(), qint64(block.size())) == qint64(block.size());
            block.clear();
        }
    }
    ok = ok && file.write(block.data(), qint64(block.size())) == qint64(block.size());
    file.close();
    // Closing first lets a failure while flushing show in error().
    info.ok = ok && file.error() == QFileDevice::NoError;
    // Reports the requested line count, deleted lines included.
    info.lines = lineCount;
    info.bytes = file.size();
    return info;
}

// Builds a fresh LineMaker, so the cost is a single line. The line count and seed must match the
// file for the dates to agree. A null record only reports whether the line is live.
bool GenerateInvoiceRecord(qint64 position, qint64 lineCount, quint64 seed, InvoiceRecord* record) {
    LineMaker maker(lineCount, seed);
    if (!maker.make(position))
        return false;
    if (record) {
        for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
            record->field(i) = QString::fromLatin1(maker.fields()[size_t(i)]);
    }
    return true;
}
