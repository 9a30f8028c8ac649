#pragma once

#include "platform/amf/AmfFormat.h"
#include "platform/amf/AmfValue.h"

#include <QHash>
#include <QStringList>
#include <QtEndian>

namespace tarvello {

/// Encodes values in AMF3, naming repeated texts and traits by reference. One writer serves one header or body.
class AmfWriter
{
public:
    void writeAmf3(const AmfValue& value);

    /// Writes a value where AMF0 is expected: the switch marker, then AMF3.
    void writeSwitched(const AmfValue& value);

    /// A text behind a 16-bit length.
    void writeShortText(const QString& text);

    template <class T>
    void write(T value)
    {
        if constexpr (sizeof(T) == 1) {
            m_bytes.append(char(value));
            return;
        }
        char encoded[sizeof(T)];
        if constexpr (std::is_enum_v<T>)
            encoded[0] = char(value);
        else
            qToBigEndian(value, encoded);
        m_bytes.append(encoded, sizeof encoded);
    }

    /// Overwrites what an earlier `write(quint32)` put at `position`.
    void writeAt(qsizetype position, quint32 value) { qToBigEndian(value, m_bytes.data() + position); }

    const QByteArray& bytes() const { return m_bytes; }

private:
    void writeU29(qint64 value);
    void writeInlineSize(qint64 size) { writeU29(size << 1 | 1); }
    void writeNumber(const AmfValue& number);
    void writeString(const QString& text);
    void appendUtf8(QStringView text);
    void writeList(const AmfList& list);
    void writeObject(const AmfObject& object);
    void writeTraits(const QString& className, const QStringList& sealed);

    QByteArray m_bytes;

    /// One more than the reference of each text written.
    QHash<QString, qsizetype> m_strings;
    QHash<std::pair<QString, QStringList>, qsizetype> m_traits;
};

} // namespace tarvello
