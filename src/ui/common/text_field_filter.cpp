#include "ui/common/text_field_filter.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"

#include <QKeyEvent>
#include <QLineEdit>

bool IsEditingShortcut(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Alt with Ctrl is AltGr on some keyboards, which types characters.
    return ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) ||
           (modifiers & Qt::MetaModifier);
}

std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
    if (IsEditingShortcut(event))
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    default:
        break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    const QChar character = text.front();
    if (character.unicode() < 32 || character.unicode() == 127)
        return std::nullopt;
    return character;
}

TypedKey FilterTypedKey(QLineEdit& field, QChar typed, QStringView allowed) {
    const std::optional<QChar> entered =
        KeyFilter(typed, allowed, true, RegionalSettings::current());
    if (!entered)
        return TypedKey::Refused;
    if (*entered == typed)
        return TypedKey::Passed;
    field.insert(QString(*entered));
    return TypedKey::Entered;
}

KeyFilterValidator::KeyFilterValidator(QLineEdit& field, QString allowed,
                                       std::function<void()> beep)
    : QValidator(&field), m_allowed(std::move(allowed)), m_before(field.text()),
      m_beep(std::move(beep)) {
    // The change is validated before the field announces it, so this still
    // holds the text the change started from.
    connect(&field, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_before = text; });
}

QValidator::State KeyFilterValidator::validate(QString& input, int& pos) const {
    // The inserted piece: what stands between the unchanged start and the
    // unchanged end of the text.
    const qsizetype shorter = qMin(input.size(), m_before.size());
    qsizetype start = 0;
    while (start < shorter && input[start] == m_before[start])
        ++start;
    qsizetype tail = 0;
    while (tail < shorter - start &&
           input[input.size() - 1 - tail] == m_before[m_before.size() - 1 - tail])
        ++tail;
    const qsizetype end = input.size() - tail;

    const RegionalSettings regional = RegionalSettings::current();
    const QString inserted = input.sliced(start, end - start);
    const bool amount = m_allowed.contains(u'.');
    const QString piece = amount ? ProgramAmountText(inserted, regional) : inserted;
    // A piece that already holds the decimal point is in the program's form
    // ("1,234.56"): its commas group thousands and are dropped, never made
    // into a second point.
    const bool programForm = amount && piece.size() > 1 && piece.contains(u'.');
    QString kept;
    bool dropped = false;
    for (const QChar c : piece) {
        const std::optional<QChar> entered =
            programForm ? KeyFilter(c, m_allowed, false) : KeyFilter(c, m_allowed, false, regional);
        if (entered)
            kept += *entered;
        else
            dropped = true;
    }
    if (kept == inserted)
        return Acceptable;
    input = input.left(start) + kept + input.sliced(end);
    // The caret keeps its place after the piece (or inside it, as near as
    // the piece still reaches).
    if (pos >= end)
        pos = int(pos - end + start + kept.size());
    else if (pos > start)
        pos = int(start + qMin(qsizetype(pos - start), kept.size()));
    if (dropped)
        m_beep();
    return Acceptable;
}

void SetTextUnfiltered(QLineEdit& field, const QString& text) {
    const QValidator* validator = field.validator();
    field.setValidator(nullptr);
    field.setText(text);
    field.setValidator(validator);
}
