#pragma once

#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "meetmodel/model/dao/Layouts.h"
#include "model/dao/AMFPHPDelegateDAO.h"
#include "model/vo/CheckInFlag.h"
#include "platform/base/Error.h"

namespace tarvello {

/// A remote data-access object whose rows are read by a `RecordLayout`.
class RecordAMFPHPDAO : public AMFPHPDelegateDAO
{
public:
    Ref<BaseTO> toTO(const Row& row) const override { return m_layout.fromRow(row, RecordLayout::Remote); }

protected:
    RecordAMFPHPDAO(AMFPHPDataSource& dataSource, QString name, const QString& service, const RecordLayout& layout)
        : AMFPHPDelegateDAO(dataSource, std::move(name), service)
        , m_layout(layout)
    {
    }

    AmfValue toWire(const BaseTO& to) const override { return Layouts::toWire(to); }

    /// Appends the transfer records of `records` to `list`, each stamped first.
    template <class Records>
    void appendStamped(AmfList& list, const Records& records, UpdateDelegate& delegate) const
    {
        for (const auto& record : records) {
            delegate.stamp(record);
            list.push_back(argument(record));
        }
    }

    /// Sends the check-in flags of `records` in one call, which answers for the `owner` of the first.
    template <class VO, class Owner>
    void writeCheckIns(const QList<Ref<VO>>& records, Owner owner, const Txn& txn)
    {
        const Ref<BaseVO> answersFor = valueOf(required(records.value(0), "The record to check in"), owner);
        AmfList list;
        for (const auto& record : records)
            list.push_back(argument(record));
        sendCheckIns(QList<Ref<BaseVO>>(records.begin(), records.end()), answersFor, AmfValue(std::move(list)), txn);
    }

    /// Calls "updateCheckin" with `flags`, the wire form of `records`. The answer names `answersFor`, and the records
    /// travel with it, so that a refusal can show their stored flags again.
    void sendCheckIns(const QList<Ref<BaseVO>>& records, const Ref<BaseVO>& answersFor, AmfValue flags, const Txn& txn)
    {
        QList<bool> sent;
        for (const auto& record : records) {
            const auto* flag = dynamic_cast<const CheckInFlag*>(record.get());
            sent.append(flag && flag->checkedIn);
        }
        const auto delegate = startUpdate(answersFor, txn);
        delegate->setRequest(answersFor, {.kind = DAORequest::Write, .checkIns = records, .checkInsSent = sent});
        delegate->setStatement(callName("updateCheckin"), {std::move(flags)});
        delegate->execute();
    }

private:
    const RecordLayout& m_layout;
};

} // namespace tarvello
