/*
 * Keeps, for one drawing shape, the picture of the highest-ranked property seen so far. A shape's
 * own picture (pib) therefore replaces or blocks its fill picture and any other property's
 * picture. begin and take reset the state between shapes.
 */
#include "platform/rtf/rtf_shape_reader.h"

#include <utility>

namespace rtf {

namespace {

// Longer property names are none we look for.
constexpr qsizetype maxNameLength = 32;

} // namespace

void ShapeReader::begin() {
    m_name.clear();
    m_chosen.reset();
    m_chosenRank = 0;
}

void ShapeReader::appendName(QByteArrayView text) {
    // An append that would take the name past 32 bytes is dropped, which keeps each name's memory
    // bounded.
    if (m_name.size() + text.size() <= maxNameLength)
        m_name.append(text);
}

int ShapeReader::rankOfProperty() const {
    const QByteArray name = m_name.trimmed();
    if (name == "pib")
        return 3;
    if (name == "fillBlip")
        return 2;
    return 1;
}

void ShapeReader::offer(Picture&& picture) {
    const int rank = rankOfProperty();
    // When ranks are equal the earlier picture stays, so a second pib does not replace the first.
    if (rank <= m_chosenRank)
        return;
    m_chosen = std::move(picture);
    m_chosenRank = rank;
}

std::optional<Picture> ShapeReader::take() {
    m_chosenRank = 0;
    m_name.clear();
    return std::exchange(m_chosen, std::nullopt);
}

} // namespace rtf
