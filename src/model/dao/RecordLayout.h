#pragma once

#include "model/dao/AbstractDAO.h"
#include "model/dao/Field.h"

#include <typeinfo>

namespace tarvello {

/// How one kind of transfer record travels and is stored. Every call argument, row reading and plain statement of that
/// kind is made from its one list of fields. The first field identifies the record.
class RecordLayout
{
public:
    static constexpr auto NAME = "RecordLayout"_L1;

    enum Origin { Remote, Local };

    /// Reads what the fields cannot, such as a member from several keys.
    using RowReader = void (*)(BaseTO& to, const Row& row);

    /// `table` is "" for a kind that is not kept locally.
    template <class TO>
    static RecordLayout of(const QString& table, const QList<Field>& fields, RowReader readRest = nullptr)
    {
        RecordLayout layout(typeid(TO), table, fields);
        layout.m_make = []() -> Ref<BaseTO> { return std::make_shared<TO>(); };
        layout.m_readRest = readRest;
        if constexpr (requires { TO::ALIAS; })
            layout.m_alias = TO::ALIAS;
        return layout;
    }

    bool describes(const BaseTO& to) const { return typeid(to) == *m_type; }

    /// `to` must be of this layout's kind, here and below.
    AmfObject toWire(const BaseTO& to) const;

    /// None, with a trace line, for a row without its identifying value or with a value that cannot be read.
    Ref<BaseTO> fromRow(const Row& row, Origin origin) const;

    /// Raises an `Error` for a value that cannot be read.
    void read(BaseTO& to, const Row& row, Origin origin) const;

    QString table() const { return m_table; }
    QString keyColumn() const { return m_fields.first().column; }

    /// The stored columns for a SELECT, each named with its table.
    QString selection() const;

    /// For a table joined to its owner's: the same without the identifying column, under the keys of the service.
    QString joinedSelection() const;

    /// These three take the same `parameters`.
    QString insertStatement() const { return m_insert; }
    QString insertIfMissingStatement() const { return m_insertIfMissing; }
    QString updateStatement() const { return m_update; }
    AmfList parameters(const BaseTO& to) const;

private:
    RecordLayout(const std::type_info& type, QString table, QList<Field> fields);
    void composeStatements();

    const std::type_info* m_type;
    QString m_table;
    QString m_alias;
    QList<Field> m_fields;
    QList<Field> m_stored; ///< The identifying field comes last, as in an UPDATE.
    Ref<BaseTO> (*m_make)() = nullptr;
    RowReader m_readRest = nullptr;
    QString m_insert;
    QString m_insertIfMissing;
    QString m_update;
};

} // namespace tarvello
