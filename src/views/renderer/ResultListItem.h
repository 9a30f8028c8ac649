#pragma once

#include "meetmodel/model/constant/TarvelloModelConstants.h"
#include "model/vo/ValueObjectCollection.h"

namespace tarvello {

/// One bucket of the results screens, such as "Finished" or "DNS": results in order, and the finish position that
/// one moved into it receives.
class ResultListItem : public RecordView
{
public:
    explicit ResultListItem(QString label, int defaultPosition = TarvelloModelConstants::NOT_RECORDED,
                            QList<Ref<BaseVO>> source = {})
        : RecordView(std::make_shared<RecordList>(std::move(source)))
        , label(std::move(label))
        , m_defaultPosition(defaultPosition)
    {
    }

    /// The bucket's code; in a bucket without one, the place of the result appended last.
    int position() const
    {
        return m_defaultPosition == TarvelloModelConstants::NOT_RECORDED ? length() : m_defaultPosition;
    }

    /// Replaces the contents.
    void loadSource(QList<Ref<BaseVO>> source) { list()->assign(std::move(source)); }

    QString label;

private:
    int m_defaultPosition;
};

} // namespace tarvello
