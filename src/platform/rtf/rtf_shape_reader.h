#pragma once

#include "platform/rtf/rtf_picture.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// A drawing shape ({\shp{\*\shpinst ...}}) shows one picture. LibreOffice
// gives a picture in a frame or page header twice, as the shape's own
// picture (the property pib) and as its fill (fillBlip); Word gives pib
// alone. The shape shows its own picture, its fill only when it has none.
namespace rtf {

class ShapeReader {
public:
    // \shpinst: the shape's properties start.
    void begin();
    // \sp: a property starts; the text of its {\sn ...} names it.
    void beginProperty() { m_name.clear(); }
    void appendName(QByteArrayView text);
    // A picture of the shape ended; it is kept when it ranks above the
    // ones before it.
    void offer(Picture&& picture);
    // The shape ended: the picture it shows, if any.
    std::optional<Picture> take();

private:
    int rankOfProperty() const;

    QByteArray m_name;
    std::optional<Picture> m_chosen;
    int m_chosenRank = 0;
};

} // namespace rtf
