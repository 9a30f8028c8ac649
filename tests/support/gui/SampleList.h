#pragma once

#include "support/gui/Screens.h"

#include <QBoxLayout>

namespace tarvello {

/// A record for tests of lists that need no meet.
struct SampleRow : BaseVO
{
    explicit SampleRow(QString name)
        : BaseVO("Sample"_L1)
        , name(std::move(name))
    {
    }

    QString description() const override { return name; }

    QString name;
    OptionalText club;
    std::optional<int> lane;
    std::optional<StatusEnum> status;
    bool checkedIn = false;
};

inline Ref<RecordList> sampleRows(const QStringList& names)
{
    QList<Ref<BaseVO>> rows;
    for (const QString& name : names)
        rows.append(std::make_shared<SampleRow>(name));
    return std::make_shared<RecordList>(rows);
}

/// "Row 0", "Row 1" and so on.
inline Ref<RecordList> numberedRows(int count)
{
    QStringList names;
    for (int index = 0; index < count; ++index)
        names.append("Row " + QString::number(index));
    return sampleRows(names);
}

/// A phone-sized window filled by a list of the rows A to E, worked by mouse or by touch.
class SampleList : public testing::TestWithParam<InputMode>
{
protected:
    SampleList()
    {
        layout->setContentsMargins({});
        layout->addWidget(list);
        list->setData(source);
        screen.resize(PHONE_SIZE);
    }

    Ref<SampleRow> record(int index) const { return as<SampleRow>(list->dataProvider()->getItemAt(index)); }

    QWidget window;
    QBoxLayout* layout = new QHBoxLayout(&window);
    MyList* list = new MyList;
    Ref<RecordList> source = sampleRows({"A", "B", "C", "D", "E"});
    ScreenDriver screen{window, GetParam()};
    ListDriver rows{screen, list};
    QStringList heard;
};

/// Lets glides take their time, and flicks coast, for as long as it lives.
struct WithMotion
{
    WithMotion() { Glide::setMotionEnabled(true); }
    WithMotion(const WithMotion&) = delete;
    ~WithMotion() { Glide::setMotionEnabled(false); }
};

} // namespace tarvello
