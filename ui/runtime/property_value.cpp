/*
 * Links the constant and live forms of property values. typeOf maps a variant's alternative to its
 * PropertyType, and materialise builds a live value from a StoredValue, reading byte values from
 * the resource or file its text names.
 */
#include "ui/runtime/property_value.h"

#include <QFile>

namespace tessvane::ui {

PropertyType typeOf(const PropertyValue& value) {
    // This order must match PropertyValue's alternatives, because the variant's index picks the
    // entry.
    constexpr PropertyType kTypes[] = {PropertyType::integer, PropertyType::colour, PropertyType::boolean,
                                       PropertyType::text, PropertyType::bytes};
    return kTypes[value.index()];
}

PropertyValue materialise(const StoredValue& stored) {
    switch (stored.type) {
        case PropertyType::integer:
            return static_cast<std::int32_t>(stored.number);
        case PropertyType::colour:
            return static_cast<Colour>(stored.number);
        case PropertyType::boolean:
            return stored.number != 0;
        case PropertyType::text:
            return std::string(stored.text);
        case PropertyType::bytes:
            break;
    }
    if (stored.text.empty()) {
        return ByteBuffer{};
    }
    QFile resource(QString::fromUtf8(stored.text.data(), static_cast<qsizetype>(stored.text.size())));
    if (!resource.open(QIODevice::ReadOnly)) {
        return ByteBuffer{};
    }
    const QByteArray bytes = resource.readAll();
    return ByteBuffer(bytes.begin(), bytes.end());
}

}  // namespace tessvane::ui
