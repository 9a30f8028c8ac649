#pragma once

#include "platform/amf/AmfFormat.h"
#include "platform/amf/AmfValue.h"

#include <QStringList>
#include <QtEndian>

namespace tarvello {

/// Decodes AMF0 and AMF3 from untrusted bytes, which must outlive it. Whatever is wrong with them raises `AmfError`.
///
/// The limits count a referenced value each time it is used, so walking a decoded value is bounded too. A reference
/// from inside a value to that value reads as null: what is decoded never has a cycle.
class AmfReader
{
public:
    static constexpr int MAX_DEPTH = 64;
    static constexpr qint64 MAX_DECODED_BYTES = qint64(256) << 20;

    /// `maxDecodedBytes` bounds what the decoded values may take, as the limits count it.
    explicit AmfReader(QByteArrayView bytes, qint64 maxDecodedBytes = MAX_DECODED_BYTES);

    AmfValue readAmf0();
    AmfValue readAmf3();

    /// A text behind a 16-bit length.
    QString readShortText();

    template <class T>
    T read()
    {
        return qFromBigEndian<T>(take(sizeof(T)).data());
    }

    /// Each header and body of a packet has reference tables of its own.
    void forgetReferences();

    bool atEnd() const { return m_rest.isEmpty(); }

    /// What the values decoded so far take, as the limits count it.
    qint64 spent() const { return m_spent; }

private:
    struct Referenced
    {
        AmfValue value;
        qint64 cost = 0;
        int height = 0;
    };

    struct Traits
    {
        QString className;
        QStringList sealed;
        bool dynamic = false;
        bool externalized = false;
    };

    QByteArrayView take(qint64 count);
    void spend(qint64 bytes);
    void reach(int depth);
    QString readText(qint64 length);
    AmfValue readDate();

    template <class Read>
    AmfValue remember(std::vector<Referenced>& table, Read read);
    AmfValue recall(const std::vector<Referenced>& table, quint32 index);

    AmfValue readAmf0Container(Amf0 marker);
    AmfObject readAmf0Members(QString className);

    quint32 readU29();
    QString readString();
    AmfValue readReferable(Amf3 marker, quint32 size);
    AmfValue readArray(quint32 count);
    AmfValue readVector(Amf3 marker, quint32 count);
    AmfValue readDictionary(quint32 count);
    AmfValue readObject(quint32 header);
    Traits readTraits(quint32 header);
    void readDynamicMembers(AmfObject& object);

    QByteArrayView m_rest;
    const qint64 m_maxDecodedBytes;
    qint64 m_spent = 0;
    int m_depth = 0;
    int m_deepest = 0;
    std::vector<Referenced> m_amf0Objects;
    std::vector<Referenced> m_objects;
    std::vector<Traits> m_traits;
    QStringList m_strings;
};

} // namespace tarvello
